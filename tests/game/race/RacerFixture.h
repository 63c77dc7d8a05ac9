#pragma once
// A small race course for the racer's body: a ground strip along +Z on the "Ground" layer
// (optionally cut by a gap), a water level, a straight course curve over the strip, and
// racers with a body, a capsule, an animator and the racer components. Frames are one fixed
// step of 0.02 s each.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/curve/SplineCurve.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenService.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterFXController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/FoodController.h"
#include "game/race/RacerController.h"
#include "game/spawning/ObjectPoolController.h"
#include "game/spawning/ObjectPoolTypeVariable.h"

namespace game::testing {

inline constexpr float kStep = 0.02f;
inline constexpr int kGroundLayer = 8;
inline constexpr const char* kFoodTag = "Food";
inline constexpr const char* kFinishTag = "Finish";

struct CourseOptions {
    float groundEndZ = 10;     // the first strip runs from z = -50 to here
    float gapLength = 0;       // then this much void, then a second strip of 50 (none when 0)
    float waterLevel = -5;
    bool withCurve = true;     // a straight course line along +Z at x = 0, y = 0
};

struct Racer {
    engine::SceneObject* object = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    engine::Animator* animator = nullptr;
    engine::SkinnedMeshRenderer* mesh = nullptr;
    CharacterEatController* eat = nullptr;
    CharacterMoveController* move = nullptr;
    RacerController* record = nullptr;
};

class RacerFixture : public ::testing::Test {
protected:
    engine::World world;
    engine::LogCapture logs;
    engine::PhysicsWorld& physics = world.System<engine::PhysicsWorld>();
    FloatVariable& waterLevel = world.CreateAsset<FloatVariable>("WaterLevel");
    CurvesVariable& levelCurves = world.CreateAsset<CurvesVariable>("LevelCurves");
    ObjectPoolTypeVariable& eatFXType = world.CreateAsset<ObjectPoolTypeVariable>("EatFX");
    ObjectPoolControllerContainerVariable& currentPool =
        world.CreateAsset<ObjectPoolControllerContainerVariable>("CurrentPool");
    std::uint32_t groundMask = 1u << kGroundLayer;

    RacerFixture() { engine::LayerMask::SetLayerName(kGroundLayer, "Ground"); }

    void BuildCourse(const CourseOptions& o = {}) {
        waterLevel.SetValue(o.waterLevel);
        Strip(-50, o.groundEndZ);
        if (o.gapLength > 0) Strip(o.groundEndZ + o.gapLength, o.groundEndZ + o.gapLength + 50);
        if (o.withCurve) {
            engine::SceneObject& line = world.CreateObject("Course");
            auto& curve = line.AddComponent<engine::SplineCurve>([](engine::SplineCurve& c) {
                c.points = {Point({0, 0, -50}), Point({0, 0, 100})};
            });
            levelCurves.Set({&curve});
        }
    }

    // The racer's pivot is at its feet; the capsule stands on it. Tuning that tests read is
    // set here; `tune` changes it before the components wake.
    Racer MakeRacer(engine::Vec3 at, const std::function<void(CharacterMoveController&)>& tune = {},
                    const std::function<void(CharacterEatController&)>& tuneEat = {}) {
        Racer r;
        r.object = &world.CreateObject("Racer");
        r.object->GetTransform().SetPosition(at);
        r.body = &r.object->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) {
            b.mass = 2;
            b.constraints = engine::RigidbodyConstraints::FREEZE_ROTATION;
        });
        r.capsule = &r.object->AddComponent<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
            c.radius = 0.5f;
            c.height = 2;
            c.center = {0, 1, 0};
            c.friction = 0;
        });
        r.animator = &r.object->AddComponent<engine::Animator>([](engine::Animator& a) {
            using T = engine::AnimatorParameterType;
            for (const char* b : {"isMoving", "isFlying", "isFarting", "isFloating"}) a.AddParameter(b, T::BOOL);
            for (const char* t : {"victory", "defeat"}) a.AddParameter(t, T::TRIGGER);
            a.AddParameter("moveSpeed", T::FLOAT);
        });
        r.mesh = &r.object->AddComponent<engine::SkinnedMeshRenderer>([](engine::SkinnedMeshRenderer& m) {
            m.mesh = std::make_shared<engine::Mesh>();
            m.mesh->vertices = {engine::Vec3(0)};
            m.mesh->AddBlendShape("fat", {engine::Vec3(0.1f)});
        });
        r.record = &r.object->AddComponent<RacerController>();
        r.eat = &r.object->AddComponent<CharacterEatController>([&](CharacterEatController& e) {
            e.nbFoodMax = 4;
            e.flyWeightDeltaTime = 0;
            e.animator = r.animator;
            e.animSpeedRange = {1, 2};
            e.foodTag = kFoodTag;
            e.skinnedMeshRenderer = r.mesh;
            e.sizeRange = {1, 1.5f};
            if (tuneEat) tuneEat(e);
        });
        r.move = &r.object->AddComponent<CharacterMoveController>([&](CharacterMoveController& m) {
            m.flySpeedForward = 0.4f;
            m.flySpeedUp = 1.0f;
            m.flySpeedDown = 0.6f;
            m.speedRange = {1, 3};
            m.animator = r.animator;
            m.waterLevel = &waterLevel;
            m.levelCurves = &levelCurves;
            m.racerController = r.record;
            m.groundLayer = groundMask;
            m.finishTag = kFinishTag;
            if (tune) tune(m);
        });
        return r;
    }

    // The scene's pool, with one kind: the eat effect (one copy to start with).
    ObjectPoolController& MakePool() {
        auto& tpl = world.CreateAsset<engine::Template>("EatFX", [](engine::Template&) {});
        engine::SceneObject& o = world.CreateObject("Pool");
        return o.AddComponent<ObjectPoolController>([&](ObjectPoolController& p) {
            p.objectPoolItems = {{&world.TemplateObject(tpl), 1, &eatFXType}};
            p.currentPool = &currentPool;
        });
    }

    // The effects of a racer, on children of its object; the effects start stopped.
    struct Effects {
        CharacterFXController* fx = nullptr;
        engine::Animator* container = nullptr;
        engine::SceneObject* mouth = nullptr;
        engine::ParticleSystem* fart = nullptr;
        engine::ParticleSystem* splash = nullptr;
        engine::ParticleSystem* dust = nullptr;
    };
    Effects AddEffects(const Racer& r) {
        Effects e;
        engine::Transform& root = r.object->GetTransform();
        engine::SceneObject& container = world.CreateObject("Container", &root);
        e.container = &container.AddComponent<engine::Animator>(
            [](engine::Animator& a) { a.AddParameter("pop", engine::AnimatorParameterType::TRIGGER); });
        e.mouth = &world.CreateObject("Mouth", &root);
        e.mouth->GetTransform().SetLocalPosition({0, 1.5f, 0.5f});
        auto particles = [&](const char* name) {
            return &world.CreateObject(name, &root).AddComponent<engine::ParticleSystem>(
                [](engine::ParticleSystem& p) { p.playOnAwake = false; });
        };
        e.fart = particles("Fart");
        e.splash = particles("Splash");
        e.dust = particles("Dust");
        e.fx = &r.object->AddComponent<CharacterFXController>([&](CharacterFXController& c) {
            c.characterEatController = r.eat;
            c.characterMoveController = r.move;
            c.containerAnimator = e.container;
            c.currentPool = &currentPool;
            c.eatFXType = &eatFXType;
            c.eatFXParent = e.mouth;
            c.fartFX = e.fart;
            c.splashFX = e.splash;
            c.moveFX = e.dust;
        });
        return e;
    }

    // A food trigger (a sphere of radius 0.5) whose centre is at `at`.
    FoodController& MakeFood(engine::Vec3 at, float delayReappear = 3) {
        engine::SceneObject& o = world.CreateObject("Food");
        o.SetTag(kFoodTag);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) { c.isTrigger = true; });
        return o.AddComponent<FoodController>([&](FoodController& f) { f.delayReappear = delayReappear; });
    }

    // Bites of fresh food handed straight to the eater, as a contact would.
    void Feed(const Racer& r, int bites) {
        for (int i = 0; i < bites; ++i) {
            FoodController& food = MakeFood({0, -100, -100});
            r.eat->OnTriggerEnter(*food.Owner().GetComponent<engine::Collider>());
        }
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }

    static engine::CurvePoint Point(engine::Vec3 p) {
        engine::CurvePoint c;
        c.position = p;
        return c;
    }

private:
    // Ground with its top at y = 0 from z0 to z1, 20 wide.
    void Strip(float z0, float z1) {
        engine::SceneObject& o = world.CreateObject("Ground");
        o.SetLayer(kGroundLayer);
        o.GetTransform().SetPosition({0, -0.5f, (z0 + z1) / 2});
        o.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& b) {
            b.size = {20, 1, z1 - z0};
            b.friction = 0;
        });
    }
};

}  // namespace game::testing
