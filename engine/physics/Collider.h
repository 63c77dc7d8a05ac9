#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// A shape that takes part in physics. On an object (or under a parent) with a Rigidbody it
// moves with that body; otherwise it is static. A trigger reports overlaps and never pushes.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0};          // offset of the shape in the object's local space, metres
    float friction = 0.6f;   // 0..1
    float bounciness = 0;    // 0..1

    Collider();  // out of line: the Bullet types are only known in the .cpp
    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

    // The body this collider moves with: the nearest enabled Rigidbody on this object or a
    // parent, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // Makes a new shape for the given world scale of the object.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const = 0;
    // Call after changing the shape's fields on an enabled collider.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    // Set by the physics world while registered.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object when static or a trigger
    Rigidbody* attached_ = nullptr;
    int childIndex_ = -1;  // place in its body's compound shape
    unsigned syncedVersion_ = ~0u;
    int raySlot_ = -1;  // place in the world's ray index, for a static collider
    bool registered_ = false;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};  // full extents, metres
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // metres
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // metres
    float height = 2;     // end to end, metres
    int direction = 1;    // axis: 0 = X, 1 = Y, 2 = Z
    std::unique_ptr<btCollisionShape> MakeShape(const Vec3& scale) const override;
};

}  // namespace engine
