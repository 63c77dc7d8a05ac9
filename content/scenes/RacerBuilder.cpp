#include "content/scenes/RacerBuilder.h"

#include "content/Tuning.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceTags.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CanvasBillboard.h"
#include "game/feedback/RigidbodyController.h"
#include "game/framework/BoolVariable.h"
#include "game/race/AIController.h"
#include "game/race/AIMoveController.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterFXController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CharacterRacerController.h"
#include "game/race/PlayerEatController.h"
#include "game/race/PlayerMoveController.h"
#include "game/race/RacerController.h"

namespace content {

using namespace engine;
using namespace game;

namespace {

ParticleSystem& Puffs(World& w, Transform& parent, const char* name, const std::shared_ptr<Material>& look, Vec3 at,
                      float rate, float speed, float size) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    return o.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
        p.playOnAwake = false;
        p.looping = true;
        p.rateOverTime = rate;
        p.startSpeed = speed;
        p.startSize = size;
        p.startLifetime = 0.7f;
        p.endSizeMultiplier = 2.0f;
        p.fadeOut = true;
        p.maxParticles = 64;
        p.simulationSpace = ParticleSystem::SimulationSpace::WORLD;
        p.material = look;
        p.startColor = look->Color();
    });
}

// The parts every racer shares; returns the root.
SceneObject& Body(World& w, SceneObject& root, const RaceAssets& assets, const RaceArt& art, const Tuning& t,
                  const std::shared_ptr<Material>& look) {
    root.SetLayer(kRacerLayer);
    Transform& rt = root.GetTransform();
    auto& rb = root.AddComponent<Rigidbody>([&](Rigidbody& r) {
        r.mass = t.Float("Rigidbody", "mass", 1);
        r.drag = t.Float("Rigidbody", "drag", 2);
        r.constraints = RigidbodyConstraints::FREEZE_ROTATION;
        r.collisionDetectionMode = CollisionDetectionMode::CONTINUOUS;
    });
    (void)rb;
    root.AddComponent<SphereCollider>([](SphereCollider& s) {
        s.radius = 0.5f;
        s.center = {0, 0.5f, 0};
        s.friction = 0;
    });
    auto& animator = root.AddComponent<Animator>([&](Animator& a) { a.controller = art.racerAnimator; });

    SceneObject& body = w.CreateObject("Body", &rt);
    body.GetTransform().SetLocalPosition({0, 0.65f, 0});
    auto& skin = body.AddComponent<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& s) {
        s.mesh = art.racerBody;
        s.SetSharedMaterial(look);
    });
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& eye = w.CreateObject("Eye", &body.GetTransform());
        eye.GetTransform().SetLocalPosition({side * 0.17f, 0.3f, 0.46f});
        eye.AddComponent<MeshRenderer>([&](MeshRenderer& m) {
            m.mesh = art.eye;
            m.SetSharedMaterial(art.dark);
            m.castShadows = false;
        });
    }
    SceneObject& crown = w.CreateObject("Crown", &rt);
    crown.GetTransform().SetLocalPosition({0, 1.55f, 0});
    crown.AddComponent<MeshRenderer>([&](MeshRenderer& m) {
        m.mesh = art.crown;
        m.SetSharedMaterial(art.gold);
    });
    crown.SetActive(false);

    auto& fart = Puffs(w, rt, "FartFX", art.fart, {0, 0.4f, -0.5f}, 30, 1.5f, 0.35f);
    fart.GetTransform().SetLocalRotation(math::LookRotation({0, -0.3f, -1}));
    auto& splash = Puffs(w, rt, "SplashFX", art.splash, {0, 0.2f, 0}, 0, 4, 0.3f);
    splash.looping = false;
    splash.rateOverTime = 0;
    auto& dust = Puffs(w, rt, "MoveFX", art.white, {0, 0.05f, -0.3f}, 8, 0.6f, 0.2f);

    auto& relay = root.AddComponent<RigidbodyController>();
    auto& record = root.AddComponent<RacerController>([&](RacerController& r) {
        r.racers = assets.racers;
        r.rigidbodyController = &relay;
        r.checkPointTag = kCheckPointTag;
        r.checkPoints = assets.checkPoints;
        r.crown = &crown;
    });
    auto& move = root.AddComponent<CharacterMoveController>([&](CharacterMoveController& m) {
        const char* s = "CharacterMoveController";
        m.rotationSpeed = t.Float(s, "rotationSpeed", 15);
        m.maxVelocityMagnitude = t.Float(s, "maxVelocityMagnitude", 15);
        m.flySpeedForward = t.Float(s, "flySpeedForward", 0.4f);
        m.flySpeedUp = t.Float(s, "flySpeedUp", 0.24f);
        m.flySpeedDown = t.Float(s, "flySpeedDown", 0.05f);
        m.speedRange = t.Vec2(s, "speedRange", {0.3f, 0.5f});
        m.lerpRotation = t.Bool(s, "lerpRotation", true);
        m.animator = &animator;
        m.waterLevel = assets.waterLevel;
        m.levelCurves = assets.levelCurves;
        m.racerController = &record;
        m.groundLayer = LayerMask::GetMask({kGroundLayerName});
        m.finishTag = kFinishTag;
    });
    auto& eat = root.AddComponent<CharacterEatController>([&](CharacterEatController& e) {
        const char* s = "CharacterEatController";
        e.nbFoodMax = t.Float(s, "nbFoodMax", 10);
        e.flyWeightDeltaTime = t.Float(s, "flyWeightDeltaTime", 0.25f);
        e.animator = &animator;
        e.animSpeedRange = t.Vec2(s, "animSpeedRange", {1, 1.6f});
        e.foodTag = kFoodTag;
        e.skinnedMeshRenderer = &skin;
        e.sizeRange = t.Vec2(s, "sizeRange", {1, 1.5f});
    });
    root.AddComponent<CharacterFXController>([&](CharacterFXController& f) {
        f.characterEatController = &eat;
        f.characterMoveController = &move;
        f.containerAnimator = &animator;
        f.currentPool = assets.currentPool;
        f.eatFXType = assets.eatFX;
        f.eatFXParent = &body;
        f.fartFX = &fart;
        f.splashFX = &splash;
        f.moveFX = &dust;
    });
    root.AddComponent<CharacterRacerController>([&](CharacterRacerController& c) {
        c.characterMoveController = &move;
        c.levelEndPosition = assets.levelEndPosition;
        c.nbRacersFinished = assets.nbRacersFinished;
    });
    return root;
}

}  // namespace

SceneObject& RacerBuilder::Player(World& world, const RaceAssets& assets, const RaceArt& art, const Tuning& t,
                                  const Vec3& start) {
    SceneObject& root = world.CreateObject("Player");
    root.SetTag(kPlayerTag);
    root.GetTransform().SetPosition(start);
    Body(world, root, assets, art, t, art.racerPlayer);
    root.GetComponent<RacerController>()->isPlayer = true;
    root.GetComponent<RacerController>()->SetPseudo(t.Text("Player", "name", "You"));
    root.AddComponent<PlayerMoveController>([&](PlayerMoveController& p) {
        const char* s = "PlayerMoveController";
        p.playerInput = assets.playerInput;
        p.fakeJoystick = t.Bool(s, "fakeJoystick", true);
        p.rotationMultiplier = t.Float(s, "rotationMultiplier", 220);
        p.radiusAngleForward = t.Float(s, "radiusAngleForward", 60);
        p.delayBetweenForwardCheck = t.Float(s, "delayBetweenForwardCheck", 0.5f);
        p.playerFell = assets.playerFell;
        p.playerFinished = assets.playerFinished;
        p.playerFinishedFirst = assets.playerFinishedFirst;
        p.playerIsForwardLevel = assets.playerIsForwardLevel;
        p.levelCurves = assets.levelCurves;
    });
    root.AddComponent<PlayerEatController>([&](PlayerEatController& p) {
        p.playerIsFarting = assets.playerIsFarting;
        p.playerEat = assets.playerEat;
    });
    return root;
}

SceneObject& RacerBuilder::Computer(World& world, Transform& parent, int index, const RaceAssets& assets,
                                    const RaceArt& art, const Tuning& t, SceneObject& player) {
    SceneObject& root = world.CreateObject("Racer" + std::to_string(index), &parent);
    Body(world, root, assets, art, t, art.racerPlayer->Instantiate());
    // The name floats above the racer on a small canvas of its own, 2 m wide, turned to the
    // camera every frame: the billboard faces its holder toward the camera, and the canvas,
    // half a turn round inside it, reads from the camera's side, in the menu's framing (which
    // looks back at the racers) as in the race's.
    SceneObject& holder = world.CreateObject("NameHolder", &root.GetTransform());
    holder.GetTransform().SetLocalPosition({0, 2.2f, 0});
    holder.AddComponent<CanvasBillboard>([&](CanvasBillboard& b) {
        b.currentCameraGO = assets.mainCameraObject;
        b.billboardOnUpdate = true;
    });
    SceneObject& label = world.CreateObject("Name", &holder.GetTransform());
    label.GetTransform().SetLocalRotation(math::Euler(0, 180, 0));
    label.GetTransform().SetLocalScale(Vec3(0.007f));
    label.AddComponent<RectTransform>([](RectTransform& r) { r.SetSizeDelta({300, 80}); });
    label.AddComponent<Canvas>([](Canvas& c) { c.renderMode = Canvas::RenderMode::WORLD_SPACE; });
    SceneObject& textObject = world.CreateObject("Text", &label.GetTransform());
    textObject.AddComponent<RectTransform>([](RectTransform& r) {
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({0, 0});
    });
    auto& text = textObject.AddComponent<Text>([](Text& x) {
        x.fontSize = 56;
        x.bold = true;
        x.alignment = Text::Alignment::MIDDLE_CENTER;
        x.raycastTarget = false;
    });
    root.AddComponent<AIMoveController>([&](AIMoveController& a) {
        const char* s = "AIMoveController";
        a.levelCurves = assets.levelCurves;
        a.durationBetweenNext = t.Float(s, "durationBetweenNext", 0.35f);
        a.durationBetweenNextFlying = t.Float(s, "durationBetweenNextFlying", 0.2f);
        a.nextDistanceOffset = t.Float(s, "nextDistanceOffset", 6);
        a.xRangeFromCurve = t.Float(s, "xRangeFromCurve", 2.5f);
        a.nextDistanceFlyOffsetRange = t.Vec2(s, "nextDistanceFlyOffsetRange", {6, 14});
        a.player = &player;
        a.maxDistanceToPlayer = t.Float(s, "maxDistanceToPlayer", 25);
        a.delayBetweenDistanceCheck = t.Float(s, "delayBetweenDistanceCheck", 2);
        a.adjustedDistanceFromPlayerRange = t.Vec2(s, "adjustedDistanceFromPlayerRange", {6, 12});
        a.playerIsForwardLevel = assets.playerIsForwardLevel;
    });
    root.AddComponent<AIController>([&](AIController& a) {
        a.textMesh = &text;
        a.meshRenderer = root.GetTransform().Find("Body")->Owner().GetComponent<SkinnedMeshRenderer>();
        a.racerController = root.GetComponent<RacerController>();
    });
    return root;
}

}  // namespace content
