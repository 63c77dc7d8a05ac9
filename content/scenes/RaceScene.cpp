#include "content/scenes/RaceScene.h"

#include <algorithm>
#include <filesystem>

#include "content/LevelFile.h"
#include "content/LooksFile.h"
#include "content/scenes/BackKeyController.h"
#include "content/scenes/LevelBuilder.h"
#include "content/scenes/LookWearer.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/ScreenBuilder.h"
#include "game/framework/FloatVariable.h"
#include "content/scenes/RaceFeedback.h"
#include "content/scenes/RaceFlow.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceTags.h"
#include "content/scenes/RaceUi.h"
#include "content/scenes/RacerBuilder.h"
#include "content/scenes/ShopScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/services/RandomNameList.h"
#include "engine/services/RandomNames.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraScalerAdapter.h"
#include "game/camera/CameraScalerDataVariable.h"
#include "game/camera/CanvasScalerAdapter.h"
#include "game/camera/ScalerDataUtils.h"
#include "game/camera/ScreenClassWatcher.h"
#include "game/camera/CameraShakes.h"
#include "game/camera/CourseFraming.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BasicGameEventListener.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/DelayedEvent.h"
#include "game/framework/AnalyticsActivation.h"
#include "game/framework/AppEventsActivation.h"
#include "game/framework/FramerateController.h"
#include "game/framework/GlobalStateTypeListener.h"
#include "game/framework/IntVariable.h"
#include "game/framework/LevelAnalytics.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/framework/SceneObjectVariable.h"
#include "game/input/InputController.h"
#include "game/input/InputTouchController.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/playerdata/PlayerDataCurrentLevel.h"
#include "game/playerdata/PlayerDataNbCoins.h"
#include "game/playerdata/PlayerDataSoundActive.h"
#include "game/playerdata/PlayerDataVibrationActive.h"
#include "game/race/AIController.h"
#include "game/race/AIMoveController.h"
#include "game/race/AIsController.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterFXController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/DifficultyController.h"
#include "game/race/CoinsController.h"
#include "game/race/LevelsController.h"
#include "game/race/PlayerMoveController.h"
#include "game/race/RacerController.h"
#include "game/race/RaceCoinsController.h"
#include "game/race/RacersController.h"
#include "game/shop/LookShop.h"
#include "game/spawning/AutoDisabler.h"
#include "game/spawning/ObjectPoolController.h"
#include "game/ui/UIHintsController.h"

namespace content {

using namespace engine;
using namespace game;

namespace {


// What has to survive a scene load: the content, the templates made from it and the references of
// the latest build. Being an asset of the world, it is found again by name, so a second build does
// not make the templates twice.
struct RaceSceneState : Asset {
    RaceContent content;
    RaceSceneRefs refs;
    std::vector<const Template*> firstTemplates, shuffledTemplates;
    const Template* eatPuff = nullptr;
};

// Common entry for the build and for the public accessors. It throws when Register has not run for
// this world, rather than handing out empty content.
RaceSceneState& State(World& world) {
    auto* s = world.FindAsset<RaceSceneState>("RaceScene");
    if (!s) throw Error("The race scene is not registered.");
    return *s;
}

// A listener on `owner` that runs `reaction` whenever `event` is raised.
void Listen(SceneObject& owner, BasicGameEvent& event, std::function<void()> reaction) {
    // The reaction is moved into the listener, so the configuring lambda may run only once for
    // each call.
    owner.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& l) {
        l.gameEvents.push_back(&event);
        l.AddCallback(std::move(reaction));
    });
}

// One entry of the state listener: what happens on entering and leaving a state.
GlobalStateCallbacks OnState(GlobalStateTypeVariable* type, std::function<void()> enter,
                             std::function<void()> leave = {}) {
    GlobalStateCallbacks c;
    c.type = type;
    // An empty callable leaves its optional unset, so an entry may react to entering, to leaving,
    // or to both.
    if (enter) {
        c.onEnterCallbackDelayed.emplace();
        c.onEnterCallbackDelayed->callbackEvent.AddPersistentListener(std::move(enter));
    }
    if (leave) {
        c.onLeaveCallbackDelayed.emplace();
        c.onLeaveCallbackDelayed->callbackEvent.AddPersistentListener(std::move(leave));
    }
    return c;
}

// An entry that runs `enter` `seconds` of scaled time after the state is entered.
GlobalStateCallbacks OnStateAfter(GlobalStateTypeVariable* type, float seconds, std::function<void()> enter) {
    GlobalStateCallbacks c = OnState(type, std::move(enter));
    // Writes into the optional that OnState fills, so the callable passed in must not be empty.
    // Both numbers of the delay are the same, which gives a fixed wait: 1.0 for the failed race
    // means {1, 1}.
    c.onEnterCallbackDelayed->delay = {seconds, seconds};
    return c;
}

// The looks as the shop sells and gives them.
std::vector<ShopLook> ShopLooks(const std::vector<LookData>& looks) {
    std::vector<ShopLook> shop;
    for (const LookData& l : looks) shop.push_back({l.id, l.price, l.unlockLevel});
    return shop;
}

// The save controller and the shop, which keeps the looks file beside the save, live across
// scene loads; a reload finds them already there.
Ref<LookShop> SaveController(World& world, RaceAssets& a, const std::vector<LookData>& looks) {
    for (auto& o : world.PersistentScene().Objects())
        if (o->GetComponent<PlayerDataController>()) {
            // Content built again (a reload) may have other looks.
            LookShop* shop = o->GetComponent<LookShop>();
            if (shop) shop->looks = ShopLooks(looks);
            return shop;
        }
    SceneObject& save = world.CreateObject("PlayerData");
    save.AddComponent<PlayerDataCurrentLevel>([&](PlayerDataCurrentLevel& b) { b.variable = a.currentLevel; });
    save.AddComponent<PlayerDataNbCoins>([&](PlayerDataNbCoins& b) { b.variable = a.nbCoins; });
    save.AddComponent<PlayerDataSoundActive>([&](PlayerDataSoundActive& b) { b.variable = a.soundActive; });
    save.AddComponent<PlayerDataVibrationActive>([&](PlayerDataVibrationActive& b) { b.variable = a.vibrationActive; });
    save.AddComponent<PlayerDataController>([&](PlayerDataController& c) {
        c.loadOnAwake = true;
        c.keepAlive = true;
        c.saveOn = {a.save};
        c.variablesToSaveOnChange = {a.soundActive, a.vibrationActive};
    });
    // After the save controller: the level it loaded tells which looks are given.
    return &save.AddComponent<LookShop>([&](LookShop& s) {
        s.looks = ShopLooks(looks);
        s.nbCoins = a.nbCoins;
        s.currentLevel = a.currentLevel;
        s.saveCoins = a.save;
        s.saveOn = {a.save};
    });
}

const ScreenData& ShopScreenFile(const std::vector<ScreenData>& screens) {
    for (const ScreenData& s : screens.empty() ? RaceUi::ShippedScreens() : screens)
        if (s.name == "shop") return s;
    throw Error("ui/shop.json: is missing (the game needs this screen)");
}

void Pool(World& world, RaceAssets& a, const Template& puff) {
    SceneObject& pool = world.CreateObject("Pool");
    pool.AddComponent<ObjectPoolController>([&](ObjectPoolController& p) {
        p.currentPool = a.currentPool;
        ObjectPoolController::ObjectPoolItem item;
        item.objectToPool = &world.TemplateObject(puff);
        // Six racers biting in quick succession can have a dozen puffs alive at once (0.8 s
        // each); a pool that runs dry makes a copy mid-race.
        item.amountToPool = 16;
        item.type = a.eatFX;
        p.objectPoolItems.push_back(item);
    });
}

const Template& EatPuff(World& world, const RaceArt& art) {
    return world.CreateAsset<Template>("EatPuff", [&](Template& t) {
        // The template itself stays inactive, so it neither plays nor starts its timer; that is
        // left to the copies taken from the pool.
        t.active = false;
        t.recipe = [&art](SceneObject& root) {
            root.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
                p.looping = false;
                p.duration = 0.3f;
                // 60 a second over 0.3 s makes about 18 particles, which fits the limit of 32.
                // Raising the rate or the duration means checking that limit too.
                p.rateOverTime = 60;
                p.startSpeed = 3;
                p.startSize = 0.14f;
                p.startLifetime = 0.5f;
                p.gravityModifier = 1;  // crumbs fall
                p.fadeOut = true;
                p.shape = ParticleSystem::Shape::SPHERE;
                p.maxParticles = 32;
                p.material = art.crumbs;
                p.startColor = art.crumbs->Color();
                // Copies wait inactive in the pool: size their particles now, not at the
                // first bite.
                p.ReserveParticles();
            });
            // The last particle is born at 0.3 s and lives 0.5 s, so the puff is over at 0.8 s and
            // can be switched off. A longer emission or lifetime needs a longer duration here, or
            // the crumbs vanish in mid-air.
            root.AddComponent<AutoDisabler>([](AutoDisabler& d) { d.duration = 0.8f; });
        };
    });
}

// One framing's field of view and follow offset per screen class. The 16:9 phone is the
// reference; a tall phone gets a wider view so that it sees as much to the sides, and a
// tablet or a landscape screen, already wide, a narrower one.
CameraScalerDataVariable& FramingByScreenClass(World& world, const Tuning& tuning, const std::string& framing,
                                               Vec3 offset) {
    const char* s = "CameraScalerAdapter";
    // One vector packs three fields of view: x for the reference phone, y for the tall one, z for
    // the wide screen. For the framing "race" the key is "raceFov", and 55, 63 and 50 stand in
    // when it is not tuned.
    const Vec3 fov = tuning.Vec3(s, (framing + "Fov").c_str(), {55, 63, 50});
    // The tall and wide offsets fall back to the reference offset, so a framing needs extra tuning
    // only where a screen class really differs.
    const Vec3 tall = tuning.Vec3(s, (framing + "OffsetTall").c_str(), offset);
    const Vec3 wide = tuning.Vec3(s, (framing + "OffsetWide").c_str(), offset);
    return world.CreateAsset<CameraScalerDataVariable>(framing + "Framing", [&](CameraScalerDataVariable& d) {
        d.value[CanvasScalerType::IPHONE_5x5] = CameraScalerData{true, true, fov.x, offset};
        d.value[CanvasScalerType::IPHONE_6x5] = CameraScalerData{true, true, fov.y, tall};
        d.value[CanvasScalerType::IPAD] = CameraScalerData{true, true, fov.z, wide};
    });
}

// `aim` is the point looked at, from the target's feet: below the racer puts it higher on
// the screen.
VirtualCamera& Framing(World& world, const char* name, SceneObject& target, CameraScalerDataVariable& classes,
                       Vec3 aim, int priority) {
    // at() throws for a class without an entry, so a new screen class must be added to the table
    // in FramingByScreenClass as well.
    const CameraScalerData& start = classes.Value().at(ScalerDataUtils::GetCurrentScalerType());
    const Vec3 offset = start.offsetPosition;
    SceneObject& o = world.CreateObject(name);
    // The camera is placed where its follow stage wants it, so the damping has no distance to
    // catch up at the start.
    o.GetTransform().SetPosition(target.GetTransform().Position() + offset);
    auto& v = o.AddComponent<VirtualCamera>([&](VirtualCamera& c) {
        c.priority = priority;
        c.follow = &target;
        c.lookAt = &target;
        c.lens.fieldOfView = start.fov;
    });
    auto& body = v.AddFollowOffsetStage();
    body.followOffset = offset;
    body.damping = {0.4f, 0.6f, 0.4f};
    auto& look = v.AddLookAtStage();
    look.trackedObjectOffset = aim;
    look.damping = 0.2f;
    // The noise stage is there from the start but silent: at gain 0 it adds no movement.
    v.AddNoiseStage().amplitudeGain = 0;
    // The adapter points to the same table that gave the starting values, so the framing can be
    // read again when the screen class changes.
    o.AddComponent<CameraScalerAdapter>([&](CameraScalerAdapter& a) { a.data = &classes; });
    return v;
}

void Build(Scene& scene) {
    World& world = scene.GetWorld();
    RaceSceneState& st = State(world);
    const Tuning& tuning = st.content.tuning;
    RaceAssets& a = RaceAssets::Of(world, tuning);
    const RaceArt& art = RaceArt::Of(world);
    SetUpRaceLayers();

    // Level templates, made once per world from the level files.
    if (st.firstTemplates.empty() && st.shuffledTemplates.empty())
        for (const LevelData& level : st.content.levels) {
            const Template& t = LevelBuilder::MakeTemplate(world, level, a, art, tuning);
            (level.first ? st.firstTemplates : st.shuffledTemplates).push_back(&t);
        }
    if (!st.eatPuff) st.eatPuff = &EatPuff(world, art);
    std::vector<Ref<SceneObject>> first, shuffled;
    for (auto* t : st.firstTemplates) first.emplace_back(&world.TemplateObject(*t));
    for (auto* t : st.shuffledTemplates) shuffled.emplace_back(&world.TemplateObject(*t));
    a.firstLevels->SetValue(first);
    a.levels->SetValue(shuffled);

    const std::vector<LookData>& looks = st.content.looks;
    const Ref<LookShop> lookShop = SaveController(world, a, looks);
    // The racer starts in the look the looks file says it wears; the shop tells every change.
    if (st.content.wornLook.empty() && lookShop && lookShop->Worn() != LookShop::kNone)
        st.content.wornLook = lookShop->looks[lookShop->Worn()].id;
    Pool(world, a, *st.eatPuff);

    // Start-up of the outside services, once per run: they live across scene loads.
    bool servicesUp = false;
    for (auto& o : world.PersistentScene().Objects()) servicesUp |= o->GetComponent<AppEventsActivation>() != nullptr;
    if (!servicesUp) {
        SceneObject& services = world.CreateObject("Services");
        services.AddComponent<AppEventsActivation>();
        services.AddComponent<AnalyticsActivation>();
    }

    SceneObject& game = world.CreateObject("Game");
    game.AddComponent<FramerateController>();
    auto& analytics = game.AddComponent<LevelAnalytics>([&](LevelAnalytics& l) { l.currentLevel = a.currentLevel; });

    SceneObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(math::Euler(50, -30, 0));
    sun.AddComponent<Light>();

    SceneObject& levelsRoot = world.CreateObject("Levels");
    auto& levels = levelsRoot.AddComponent<LevelsController>([&](LevelsController& l) {
        l.firstLevels = a.firstLevels;
        l.levels = a.levels;
        l.doShuffle = tuning.Bool("LevelsController", "doShuffle");
        l.currentLevel = a.currentLevel;
    });

    const Palette fallbackPalette;
    const Palette& palette = st.content.palette ? *st.content.palette : fallbackPalette;
    SceneObject& player = RacerBuilder::Player(world, a, art, tuning, tuning.Vec3("Player", "start"), palette.Colour("player"));
    SceneObject& ais = world.CreateObject("AIs");
    int nbComputers = std::max(0, tuning.Int("AIsController", "count"));
    std::vector<Ref<SceneObject>> computers;
    for (int i = 0; i < nbComputers; ++i)
        computers.emplace_back(&RacerBuilder::Computer(world, ais.GetTransform(), i, a, art, tuning, player));
    auto& aisController = ais.AddComponent<AIsController>([&](AIsController& c) {
        c.colors = tuning.Colors("AIsController", "colors");
        c.levelCurves = a.levelCurves;
        c.initialDistance = tuning.Float("AIsController", "initialDistance");
        c.distanceBetweenAIs = tuning.Float("AIsController", "distanceBetweenAIs");
        c.maxOffsetX = tuning.Float("AIsController", "maxOffsetX");
    });
    // The player's racer in its look, and no computer racer in a colour like it.
    Ref<LookWearer> wearer(player.GetComponent<LookWearer>());
    if (wearer) {
        wearer->computers = &aisController;
        wearer->Wear(RaceScene::WornLook(st.content));
    }
    // The challenge grows with the level number.
    auto& difficulty = ais.AddComponent<DifficultyController>([&](DifficultyController& d) {
        d.currentLevel = a.currentLevel;
        d.racers = a.racers;
        d.computerSpeedRange = tuning.Vec2("CharacterMoveController", "speedRange");
        d.computerXRange = tuning.Float("AIMoveController", "xRangeFromCurve");
        d.computerPace = tuning.Curve("Difficulty", "computerPace");
        d.computerLineSpread = tuning.Curve("Difficulty", "computerLineSpread");
        d.sideFallAhead = tuning.Curve("Difficulty", "sideFallAhead");
        d.gapTries = tuning.Curve("Difficulty", "gapTries");
    });

    SceneObject& racers = world.CreateObject("Racers");
    auto& ranking = racers.AddComponent<RacersController>([&](RacersController& r) {
        r.racers = a.racers;
        r.nbRacersFinished = a.nbRacersFinished;
    });

    // The camera: a brain on the real camera, one virtual camera per framing.
    SceneObject& cam = world.CreateObject("MainCamera");
    cam.SetTag("MainCamera");
    a.mainCameraObject->SetValue(Ref<SceneObject>(&cam));
    cam.GetTransform().SetPosition({0, 5, -8});
    cam.AddComponent<Camera>([](Camera& c) {
        c.fieldOfView = 55;
        c.farClipPlane = 600;
        c.backgroundColor = {0.55f, 0.8f, 1.0f, 1};
    });
    cam.AddComponent<CameraBrain>([](CameraBrain& b) { b.defaultBlend.time = RaceFlow::kCameraBlendTime; });
    // A light haze toward the horizon, the sky's own pale blue: the far course softens away.
    RenderScene& look = world.System<RenderScene>();
    look.fog = true;
    look.fogColor = {0.78f, 0.9f, 1.0f, 1};
    look.fogStart = 70;
    look.fogEnd = 320;
    auto framing = [&](const char* name, const char* key, Vec3 offset, Vec3 aim) -> VirtualCamera& {
        offset = tuning.Vec3("CameraController", (std::string(key) + "Offset").c_str(), offset);
        aim = tuning.Vec3("CameraController", (std::string(key) + "Aim").c_str(), aim);
        return Framing(world, name, player, FramingByScreenClass(world, tuning, key, offset), aim, 10);
    };
    VirtualCamera& menuCam = framing("MenuVCam", "menu", {0, 2.4f, 6}, {0, 1, 0});
    VirtualCamera& raceCam = framing("RaceVCam", "race", {0, 5, -8}, {0, 1, 0});
    // In flights and falls the race framing turns to the course ahead, where the racer comes down.
    SceneObject& raceAim = world.CreateObject("RaceCameraAim");
    SceneObject& raceTarget = world.CreateObject("RaceCameraTarget");
    for (SceneObject* o : {&raceAim, &raceTarget}) o->GetTransform().SetPosition(player.GetTransform().Position());
    raceTarget.AddComponent<CourseFraming>([&](CourseFraming& f) {
        f.racer = &player;
        f.lookTarget = &raceAim;
        f.levelCurves = a.levelCurves;
        f.groundLayer = LayerMask::GetMask({kGroundLayerName});
    });
    raceCam.follow = &raceTarget;
    raceCam.lookAt = &raceAim;
    // At the finish the racer stands in the upper half, above the result panel.
    VirtualCamera& finishCam = framing("FinishVCam", "finish", {3, 2.5f, 5}, {0, -2.5f, 0});
    auto& cameraController = cam.AddComponent<CameraController>([&](CameraController& c) {
        c.currentCamera = a.currentCamera;
        c.defaultVCam = a.menuCamera;
        for (auto [key, vcam] : {std::pair{a.menuCamera, &menuCam}, {a.raceCamera, &raceCam}, {a.finishCamera, &finishCam}}) {
            SerializedVirtualCamerasKey entry;
            entry.Key = key;
            entry.vCam = vcam;
            c.virtualCameras.values.push_back(entry);
        }
    });
    auto& shakes = cam.AddComponent<CameraShakes>();

    // Touch input, and a tap in the menu starts the race.
    SceneObject& input = world.CreateObject("Input");
    auto& sampler = input.AddComponent<InputController>([&](InputController& c) {
        c.playerInput = a.playerInput;
        c.currentCamera = a.currentCamera;
    });
    input.AddComponent<InputTouchController>([&](InputTouchController& c) {
        c.playerInput = a.playerInput;
        c.onTouch.callbackEvent.AddPersistentListener([&a] { a.state->StartGame(); });
    });

    Ref<InputController> samplerRef(sampler);
    RaceUi ui = RaceUi::Build(
        world, a, art, tuning, st.content.language, st.content.palette, st.content.screens,
        [samplerRef] {
            if (samplerRef) samplerRef->Touch();
        },
        [samplerRef] {
            if (samplerRef) samplerRef->StopTouch();
        });

    const std::string playerName = RaceUi::PlayerName(tuning, *ui.words);
    if (auto* racer = player.GetComponent<RacerController>()) racer->SetPseudo(playerName);
    std::vector<Ref<Text>> names = ui.AddNameLabels(world, a, player, playerName, ui.colours->Colour("player"), computers);
    for (std::size_t i = 0; i < computers.size() && i < names.size(); ++i)
        if (auto* ai = computers[i] ? computers[i]->GetComponent<AIController>() : nullptr) ai->textMesh = names[i];

    // A new screen class (a window resized, a phone turned) gets its framings and layout.
    game.AddComponent<ScreenClassWatcher>().onChange.AddPersistentListener(
        [adapters = std::vector<Ref<CameraScalerAdapter>>{menuCam.Owner().GetComponent<CameraScalerAdapter>(),
                                                          raceCam.Owner().GetComponent<CameraScalerAdapter>(),
                                                          finishCam.Owner().GetComponent<CameraScalerAdapter>()},
         canvases = std::vector<Ref<SceneObject>>{ui.canvas, ui.namesCanvas}] {
            for (auto& adapter : adapters)
                if (adapter) adapter->UpdateValues();
            for (auto& c : canvases)
                if (c)
                    if (auto* adapter = c->GetComponent<CanvasScalerAdapter>()) adapter->UpdateValues();
        });
    // The shop over the menu; the player's racer wears the look in focus there, and the
    // worn one everywhere else.
    Ref<ShopScreen> shopScreen;
    if (lookShop) {
        std::vector<std::string> lookNames;
        for (const LookData& l : looks) lookNames.push_back(ui.words->Text(l.name));
        shopScreen = &ShopScreen::Build(world, ui, art, ShopScreenFile(st.content.screens), *a.state, *a.nbCoins,
                                        *lookShop, std::move(lookNames),
                                        [&world, wearing = wearer, looks](std::size_t look, bool worn) {
                                            if (look >= looks.size()) return;
                                            if (worn)
                                                RaceScene::WearLook(world, looks[look].id);
                                            else if (wearing)
                                                wearing->Wear(looks[look]);
                                        });
    }
    game.AddComponent<BackKeyController>([&](BackKeyController& b) {
        b.state = a.state;
        b.pause = ui.pause;
        b.shop = shopScreen;
    });
    if (UIHintsController* hints = ui.hints.Get()) {
        hints->player = player.GetComponent<CharacterMoveController>();
        hints->playerEater = player.GetComponent<CharacterEatController>();
    }

    RaceFeedback::Build(world, a, tuning);

    SceneObject& coinsObject = world.CreateObject("Coins");
    auto& coins = coinsObject.AddComponent<CoinsController>([&](CoinsController& c) {
        c.nbCoins = a.nbCoins;
        c.nbCoinsToClaim = a.nbCoinsToClaim;
        c.playerFinishedFirst = a.playerFinishedFirst;
        c.saveOnClaim = a.save;
    });
    a.getCoin->onInvoke.Add(&coins, [c = Ref<CoinsController>(coins)](const Ref<SceneObject>&) {
        if (c) c->OnGetCoin();
    }, &coins);
    // The coins of the race in progress, taken back when the race is left.
    auto& raceCoins = coinsObject.AddComponent<RaceCoinsController>([&](RaceCoinsController& c) { c.nbCoins = a.nbCoins; });
    a.getCoin->onInvoke.Add(&raceCoins, [c = Ref<RaceCoinsController>(raceCoins)](const Ref<SceneObject>&) {
        if (c) c->OnGetCoin();
    }, &raceCoins);

    // The course of a race, from the menu to the next level: the states' and events'
    // listeners run the flow's reactions.
    SceneObject& flowObject = world.CreateObject("Flow");
    Ref<SceneObject> playerRef(player);
    Ref<LevelsController> levelsRef(levels);
    auto& flow = flowObject.AddComponent<RaceFlow>([&](RaceFlow& f) {
        f.assets = &a;
        f.ui = ui;
        f.player = playerRef;
        f.computers = computers;
        f.levels = levelsRef;
        f.cameras = &cameraController;
        f.shakes = &shakes;
        f.coins = &coins;
        f.raceCoins = &raceCoins;
        f.analytics = &analytics;
        f.ranking = &ranking;
        f.computerLineUp = &aisController;
        f.difficulty = &difficulty;
        f.shop = lookShop;
    });
    auto react = [flowRef = Ref<RaceFlow>(flow)](void (RaceFlow::*reaction)()) -> std::function<void()> {
        return [flowRef, reaction] {
            if (RaceFlow* f = flowRef.Get()) (f->*reaction)();
        };
    };
    Listen(flowObject, *a.levelGenerated, react(&RaceFlow::OnLevelGenerated));
    Listen(flowObject, *a.playerFinished, react(&RaceFlow::OnPlayerFinished));
    Listen(flowObject, *a.playerFell, react(&RaceFlow::OnPlayerFell));
    Listen(flowObject, *a.playerEat, react(&RaceFlow::OnPlayerAte));
    flowObject.AddComponent<GlobalStateTypeListener>([&](GlobalStateTypeListener& l) {
        l.state = a.state;
        l.callbacks.emplace();
        l.callbacks->push_back(OnState(a.menu, react(&RaceFlow::OnMenu)));
        l.callbacks->push_back(OnState(a.inGame, react(&RaceFlow::OnRace)));
        l.callbacks->push_back(OnState(a.finish, react(&RaceFlow::OnFinish)));
        l.callbacks->push_back(OnStateAfter(a.finish, RaceFlow::kCameraBlendTime, react(&RaceFlow::OnFinishFramed)));
        l.callbacks->push_back(OnState(a.gameOver, react(&RaceFlow::OnGameOver)));
        l.callbacks->push_back(OnStateAfter(a.gameOver, RaceFlow::kGameOverSeconds, react(&RaceFlow::OnGameOverShown)));
    });
    if (Button* claim = ui.claimButton.Get()) claim->onClick.AddPersistentListener(react(&RaceFlow::Claim));

    st.refs = RaceSceneRefs{playerRef, computers, levelsRef, ui.claimButton, ui.menuPanel, ui.finishPanel, ui.resultLabel, ui,
                            wearer, shopScreen, lookShop};
}

}  // namespace

// Prepares the world for the scene and returns what RegisterScene gives for it. The names are used
// before the content is moved into the state, since the move may leave them empty. Calling it
// again keeps the content stored first and ignores the new one, although a non-empty list of names
// is still installed.
int RaceScene::Register(World& world, RaceContent content) {
    if (!content.names.empty()) Services::Install(std::make_unique<RandomNames>(content.names));
    if (!world.FindAsset<RaceSceneState>("RaceScene"))
        world.CreateAsset<RaceSceneState>("RaceScene", [&](RaceSceneState& s) { s.content = std::move(content); });
    return world.RegisterScene("Race", Build);
}

// Returns a reference into the stored state, not a copy: a later build changes what the caller
// sees. Before the first build the set is still in its default state.
const RaceSceneRefs& RaceScene::Refs(World& world) { return State(world).refs; }

const RaceContent& RaceScene::Content(World& world) { return State(world).content; }

bool RaceScene::Restyle(World& world, const RaceContent& content) {
    RaceSceneState& st = State(world);
    const std::vector<ScreenData>& files = content.screens.empty() ? RaceUi::ShippedScreens() : content.screens;
    const Language& words = content.language ? *content.language : *RaceUi::English();
    const Palette fallback;
    const Palette& colours = content.palette ? *content.palette : fallback;
    bool all = true;
    for (BuiltScreen& built : st.refs.ui.screens) {
        auto now = std::find_if(files.begin(), files.end(), [&](const ScreenData& s) { return s.name == built.screen; });
        all = now != files.end() && ScreenBuilder::Restyle(built, *now, words, colours, RaceArt::Of(world)) && all;
    }
    return all;
}

void RaceScene::Replace(World& world, RaceContent content, bool newCourses) {
    RaceSceneState& st = State(world);
    if (!content.names.empty()) Services::Install(std::make_unique<RandomNames>(content.names));
    if (newCourses) {
        // The old templates stay among the world's assets, unused: a reload is a designer's
        // tool, not something a player's session does.
        st.firstTemplates.clear();
        st.shuffledTemplates.clear();
        auto* water = RaceAssets::Of(world, content.tuning).waterLevel;
        water->initialValue = content.tuning.Float("Level", "waterLevel", -4.0f);
        water->SetValue(water->initialValue);
    }
    if (content.wornLook.empty()) content.wornLook = st.content.wornLook;  // the player's choice outlives a reload
    st.content = std::move(content);
}

// Uses the tuning stored at registration, the same one Build passes, so it does not matter which
// of them asks for the assets first. Like Refs, it throws when the scene is not registered.
RaceAssets& RaceScene::Assets(World& world) { return RaceAssets::Of(world, State(world).content.tuning); }

LookData RaceScene::WornLook(const RaceContent& content) {
    if (const LookData* worn = LooksFile::Find(content.looks, content.wornLook)) return *worn;
    if (!content.looks.empty()) return content.looks.front();
    return LooksFile::Default(content.palette ? *content.palette : Palette());
}

bool RaceScene::WearLook(World& world, const std::string& id) {
    RaceSceneState& st = State(world);
    const LookData* look = LooksFile::Find(st.content.looks, id);
    if (!look) return false;
    st.content.wornLook = id;
    if (LookWearer* wearer = st.refs.lookWearer.Get()) wearer->Wear(*look);
    return true;
}

}  // namespace content
