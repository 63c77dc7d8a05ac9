#pragma once
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game::test {

// A small physics scene: a sphere body (radius 0.5 m, no gravity) that slides along +Z at
// 5 m/s from the origin through trigger boxes 2 m long placed on its way. Every box the
// sphere passes gives one enter, stays while it overlaps and one exit.
struct SphereThroughTrigger {
    engine::World& world;
    engine::SceneObject& sphere;
    engine::Rigidbody& body;
    engine::SphereCollider& sphereCollider;

    explicit SphereThroughTrigger(engine::World& w, const std::string& sphereTag = "Player")
        : world(w),
          sphere(w.CreateObject("Sphere")),
          body(sphere.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.useGravity = false; })),
          sphereCollider(sphere.AddComponent<engine::SphereCollider>()) {
        sphere.SetTag(sphereTag);
    }

    // A static trigger box centred at z on the sphere's way, under `parent` when given.
    engine::BoxCollider& Box(const std::string& tag, float z, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.CreateObject(tag + " box", parent ? &parent->GetTransform() : nullptr);
        o.SetTag(tag);
        o.GetTransform().SetPosition({0, 0, z});
        return o.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
            c.isTrigger = true;
            c.size = engine::Vec3(2);
        });
    }

    // Sets the sphere going and runs `seconds` of frames of one fixed step each.
    void Run(float seconds) {
        body.SetVelocity({0, 0, 5});
        const int frames = static_cast<int>(seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Tick(0.02f);
    }
};

}  // namespace game::test
