#include "content/scenes/RacerBuilder.h"

#include "content/Tuning.h"
#include "content/scenes/DustByWeight.h"
#include "content/scenes/FloatRipples.h"
#include "content/scenes/LookWearer.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceTags.h"
#include "content/scenes/RacerLook.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/feedback/RigidbodyController.h"
#include "game/framework/BasicGameEventListener.h"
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

// Makes a child object with a looping emitter and returns the system, so that the caller can
// override these defaults afterwards, as the splash does with its looping. Sizes, speeds and
// lifetimes not passed in start from the values below.
ParticleSystem& Puffs(World& w, Transform& parent, const char* name, const std::shared_ptr<Material>& look, Vec3 at,
                      float rate, float speed, float size) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    return o.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
        // Nothing is emitted at creation; the systems are handed to controllers that hold them
        // from then on. With this on, even the splash would go off as soon as the racer appears.
        p.playOnAwake = false;
        p.looping = true;
        p.rateOverTime = rate;
        p.startSpeed = speed;
        p.startSize = size;
        p.startLifetime = 0.7f;
        p.endSizeMultiplier = 2.0f;
        p.fadeOut = true;
        // At the rates set in this builder the splash needs the most, about 300 * 0.1 = 30
        // particles, and the fart trail holds about 28 * 0.9 = 25 at once, so the cap is not
        // reached.
        p.maxParticles = 64;
        p.shapeRadius = 0.15f;  // from about one point, not a metre-wide disc
        // Particles stay where they were released while the racer moves on. In local space a trail
        // would be dragged along with its emitter.
        p.simulationSpace = ParticleSystem::SimulationSpace::WORLD;
        p.material = look;
        p.startColor = look->Color();
    });
}

// The point above the racer's head where its name is shown (the interface places the label).
SceneObject& NameHolder(World& w, SceneObject& root) {
    SceneObject& holder = w.CreateObject("NameHolder", &root.GetTransform());
    holder.GetTransform().SetLocalPosition({0, 1.85f, 0});
    return holder;
}

// A flat ring on the ground around the player's racer, in the player's colour whatever look
// it wears: the racer a glance finds among the others, seen from behind in the race as from
// the front in the menu.
void PlayerMarker(World& w, SceneObject& root, const std::shared_ptr<Material>& look) {
    SceneObject& ring = w.CreateObject("PlayerMarker", &root.GetTransform());
    // The root's origin is at foot level, so the small lift keeps the disc out of the ground's own
    // plane.
    ring.GetTransform().SetLocalPosition({0, 0.03f, 0});
    auto disc = std::make_shared<Mesh>(MeshFactory::Cylinder(0.9f, 0.04f, 40));
    ring.AddComponent<MeshRenderer>([&](MeshRenderer& m) {
        m.mesh = disc;
        // This is the same material instance the body is given, so ring and body cannot differ in
        // colour.
        m.SetSharedMaterial(look);
        m.castShadows = false;
    });
}

// The parts every racer shares; returns the visible racer.
RacerLook Body(World& w, SceneObject& root, const RaceAssets& assets, const RaceArt& art, const Tuning& t,
                  const std::shared_ptr<Material>& look) {
    root.SetLayer(kRacerLayer);
    Transform& rt = root.GetTransform();
    auto& rb = root.AddComponent<Rigidbody>([&](Rigidbody& r) {
        r.mass = t.Float("Rigidbody", "mass");
        r.drag = t.Float("Rigidbody", "drag");
        r.constraints = RigidbodyConstraints::FREEZE_ROTATION;
        r.collisionDetectionMode = CollisionDetectionMode::CONTINUOUS;
    });
    (void)rb;
    root.AddComponent<SphereCollider>([](SphereCollider& s) {
        s.radius = 0.5f;
        s.center = {0, 0.5f, 0};
        s.friction = 0;
    });
    auto& animator = root.AddComponent<Animator>([&](Animator& a) {
        a.controller = art.racerAnimator;
        RacerLook::CullPoseUnseen(a);
    });

    RacerLook visual = RacerLook::Build(w, rt, art, look);
    SceneObject& body = *visual.body;
    auto& skin = *visual.skin;
    SceneObject& crown = *visual.crown;

    // Farts: soft green clouds puffed out behind and a little up, drifting up as they fade,
    // so a flight leaves a trail in the air.
    auto& fart = Puffs(w, rt, "FartFX", art.fart, {0, 0.45f, -0.55f}, 28, 1.6f, 0.45f);
    fart.GetTransform().SetLocalRotation(math::LookRotation({0, 0.45f, -1}));
    fart.gravityModifier = -0.08f;
    fart.endSizeMultiplier = 2.6f;
    fart.startLifetime = 0.9f;
    fart.shapeAngle = 15;
    // A splash: droplets thrown up all at once (a 0.1 s burst), from straight up to nearly
    // flat, so some arc high and some spread round the racer like a ring, falling back.
    auto& splash = Puffs(w, rt, "SplashFX", art.splash, {0, 0.3f, 0}, 300, 8, 0.35f);
    splash.GetTransform().SetLocalRotation(math::Euler(-90, 0, 0));  // the cone's axis straight up
    splash.looping = false;
    splash.duration = 0.1f;
    splash.shapeAngle = 75;
    splash.gravityModifier = 1;
    splash.startLifetime = 1.0f;
    splash.endSizeMultiplier = 1.5f;
    // While it floats, slow rings of foam spread round it on the water.
    auto& ripples = Puffs(w, rt, "RippleFX", art.splash, {0, 0.45f, 0}, 5, 0.9f, 0.6f);
    ripples.GetTransform().SetLocalRotation(math::Euler(-90, 0, 0));
    ripples.shapeAngle = 88;  // outward over the surface
    ripples.shapeRadius = 0.4f;
    ripples.startLifetime = 1.1f;
    ripples.endSizeMultiplier = 3.5f;
    ripples.startColor.a = 0.6f;
    auto& dust = Puffs(w, rt, "MoveFX", art.dust, {0, 0.05f, -0.3f}, 8, 0.6f, 0.2f);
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
        m.rotationSpeed = t.Float(s, "rotationSpeed");
        m.maxVelocityMagnitude = t.Float(s, "maxVelocityMagnitude");
        m.flySpeedForward = t.Float(s, "flySpeedForward");
        m.flySpeedUp = t.Float(s, "flySpeedUp");
        m.flySpeedDown = t.Float(s, "flySpeedDown");
        m.speedRange = t.Vec2(s, "speedRange");
        m.lerpRotation = t.Bool(s, "lerpRotation");
        m.animator = &animator;
        m.waterLevel = assets.waterLevel;
        m.levelCurves = assets.levelCurves;
        m.racerController = &record;
        m.groundLayer = LayerMask::GetMask({kGroundLayerName, kPlatformLayerName});
        m.fixedGroundLayer = LayerMask::GetMask({kGroundLayerName});
        m.finishTag = kFinishTag;
        m.levelEndPosition = assets.levelEndPosition;
    });
    auto& eat = root.AddComponent<CharacterEatController>([&](CharacterEatController& e) {
        const char* s = "CharacterEatController";
        e.nbFoodMax = t.Float(s, "nbFoodMax");
        e.flyWeightDeltaTime = t.Float(s, "flyWeightDeltaTime");
        e.animator = &animator;
        e.animSpeedRange = t.Vec2(s, "animSpeedRange");
        e.foodTag = kFoodTag;
        e.skinnedMeshRenderer = &skin;
        e.sizeRange = t.Vec2(s, "sizeRange");
    });
    root.AddComponent<CharacterFXController>([&](CharacterFXController& f) {
        f.characterEatController = &eat;
        f.characterMoveController = &move;
        f.containerAnimator = visual.visualAnimator;
        f.currentPool = assets.currentPool;
        f.eatFXType = assets.eatFX;
        f.eatFXParent = &body;
        f.fartFX = &fart;
        f.splashFX = &splash;
        f.moveFX = &dust;
    });
    root.AddComponent<FloatRipples>([&](FloatRipples& f) {
        f.move = &move;
        f.ripples = &ripples;
    });
    root.AddComponent<DustByWeight>([&](DustByWeight& d) {
        d.eat = &eat;
        d.dust = &dust;
    });
    root.AddComponent<CharacterRacerController>([&](CharacterRacerController& c) {
        c.characterMoveController = &move;
        c.levelEndPosition = assets.levelEndPosition;
        c.nbRacersFinished = assets.nbRacersFinished;
    });
    return visual;
}

}  // namespace

SceneObject& RacerBuilder::Player(World& world, const RaceAssets& assets, const RaceArt& art, const Tuning& t,
                                  const Vec3& start, Color colour) {
    SceneObject& root = world.CreateObject("Player");
    root.SetTag(kPlayerTag);
    root.GetTransform().SetPosition(start);
    // The player's own colour, which no computer racer is given; the body's is the look's.
    auto own = art.racerPlayer->Instantiate();
    own->SetColor({colour.r, colour.g, colour.b, 1});
    auto look = art.racerPlayer->Instantiate();
    look->SetColor(own->Color());
    const RacerLook visual = Body(world, root, assets, art, t, look);
    // Whatever stands between the camera and the player's racer, its shape shows through.
    visual.skin->showThrough = true;
    LookWearer& wearer = LookWearer::AddTo(world, root, visual, art);
    wearer.nameHolder = &NameHolder(world, root);
    wearer.nameHeight = wearer.nameHolder->GetTransform().LocalPosition().y;
    PlayerMarker(world, root, own);
    root.GetComponent<RacerController>()->isPlayer = true;
    root.GetComponent<RacerController>()->SetPseudo(t.Text("Player", "name"));
    root.AddComponent<PlayerMoveController>([&](PlayerMoveController& p) {
        const char* s = "PlayerMoveController";
        p.playerInput = assets.playerInput;
        p.fakeJoystick = t.Bool(s, "fakeJoystick");
        p.rotationMultiplier = t.Float(s, "rotationMultiplier");
        p.radiusAngleForward = t.Float(s, "radiusAngleForward");
        p.delayBetweenForwardCheck = t.Float(s, "delayBetweenForwardCheck");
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
    // A win throws confetti over the player.
    SceneObject& confetti = RacerLook::Confetti(world, root.GetTransform());
    confetti.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& l) {
        l.gameEvents.push_back(assets.playerFinished);
        l.AddCallback([c = Ref<SceneObject>(&confetti), first = assets.playerFinishedFirst] {
            if (c && first && first->Value()) RacerLook::PlayConfetti(*c);
        });
    });
    return root;
}

SceneObject& RacerBuilder::Computer(World& world, Transform& parent, int index, const RaceAssets& assets,
                                    const RaceArt& art, const Tuning& t, SceneObject& player) {
    SceneObject& root = world.CreateObject("Racer" + std::to_string(index), &parent);
    Body(world, root, assets, art, t, art.racerPlayer->Instantiate());
    NameHolder(world, root);
    root.AddComponent<AIMoveController>([&](AIMoveController& a) {
        const char* s = "AIMoveController";
        a.levelCurves = assets.levelCurves;
        a.durationBetweenNext = t.Float(s, "durationBetweenNext");
        a.durationBetweenNextFlying = t.Float(s, "durationBetweenNextFlying");
        a.nextDistanceOffset = t.Float(s, "nextDistanceOffset");
        a.xRangeFromCurve = t.Float(s, "xRangeFromCurve");
        a.nextDistanceFlyOffsetRange = t.Vec2(s, "nextDistanceFlyOffsetRange");
        a.player = &player;
        a.maxDistanceToPlayer = t.Float(s, "maxDistanceToPlayer");
        a.delayBetweenDistanceCheck = t.Float(s, "delayBetweenDistanceCheck");
        a.adjustedDistanceFromPlayerRange = t.Vec2(s, "adjustedDistanceFromPlayerRange");
        a.playerIsForwardLevel = assets.playerIsForwardLevel;
        a.levelEndPosition = assets.levelEndPosition;
    });
    root.AddComponent<AIController>([&](AIController& a) {
        a.meshRenderer = root.GetTransform().Find("Visual/Body")->Owner().GetComponent<SkinnedMeshRenderer>();
        a.racerController = root.GetComponent<RacerController>();
    });
    return root;
}

}  // namespace content
