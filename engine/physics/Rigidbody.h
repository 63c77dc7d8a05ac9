#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

// A body moved by physics: the colliders on its object and below it (without a body of
// their own) make its shape. Gravity pulls at (0, -9.81, 0) metres per second squared.
class Rigidbody : public Component {
public:
    float mass = 1;             // kilograms, > 0
    float drag = 0;             // per second: each step v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f;  // the same for turning
    bool useGravity = true;
    bool isKinematic = false;   // moved only by code; forces are ignored
    unsigned constraints = RigidbodyConstraints::NONE;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::DISCRETE;

    Rigidbody();  // out of line: the Bullet types are only known in the .cpp
    ~Rigidbody() override;
    void OnEnable() override;
    void OnDisable() override;

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(const Vec3& w);
    // The body's pose; setting it teleports the body and its transform at once.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    void MovePosition(const Vec3& p) { SetPosition(p); }
    void MoveRotation(const Quat& q) { SetRotation(q); }

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::FORCE);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::FORCE);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool kinematic);
    void SetUseGravity(bool on);
    void SetConstraints(unsigned c);
    void WakeUp();
    void Sleep();
    bool IsSleeping() const;
    // The solid collider at a place of the body's compound shape (the first if out of range).
    Collider* SolidCollider(int child) const;
    // The Bullet body, for joints; null while the body is not in the simulation. It is
    // rebuilt when the body's colliders change, so look it up again rather than keep it.
    btRigidBody* NativeBody() const { return body_.get(); }

private:
    friend class PhysicsWorld;
    void ApplySettings();
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> solids_;  // colliders in the compound, by child index
    Vec3 pendingVelocity_{0};        // kept while the body is being rebuilt
    Vec3 pendingAngular_{0};
    unsigned syncedVersion_ = ~0u;
    bool registered_ = false;
    bool sleeping_ = false;
};

}  // namespace engine
