#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // pointing from the other collider toward this one
    float separation = 0;  // negative when overlapping, metres
};

// What a collision call tells a component about the other side of a contact.
struct Collision {
    static constexpr int kMaxContacts = 4;
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other's body, or null for a static collider
    SceneObject* sceneObject = nullptr;
    Vec3 relativeVelocity{0};        // metres per second, other's velocity relative to this one
    Vec3 impulse{0};                 // total impulse of the contact this step
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;
};

// The result of a ray or sweep.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;              // metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    SceneObject* sceneObject = nullptr;
};

}  // namespace engine
