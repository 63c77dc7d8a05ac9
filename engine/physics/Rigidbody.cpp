/*
 * Gives game code one way to read and change a body whether or not Bullet currently holds it.
 * Enabling registers with the PhysicsWorld and disabling unregisters. While body_ exists,
 * velocities and pose are read from it; without it, velocities live in the pending fields and pose
 * comes from the transform. Forces and torques become velocity changes at once, through the same
 * setters, rather than being queued in Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

// Covers destruction while still registered; with no current world, or no physics system in it,
// there is nothing to leave.
Rigidbody::~Rigidbody() {
    if (registered_ && World::CurrentOrNull())
        if (auto* pw = World::CurrentOrNull()->FindSystem<PhysicsWorld>()) pw->Unregister(*this);
}

void Rigidbody::OnEnable() { GetWorld().System<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (auto* pw = GetWorld().FindSystem<PhysicsWorld>()) pw->Unregister(*this);
}

// Mass, kinematic flag, constraints and continuous detection onto the Bullet body.
void Rigidbody::ApplySettings() {
    // Dereferenced unchecked, so body_ must exist before this is called.
    btRigidBody& b = *body_;
    btVector3 inertia(0, 0, 0);
    // Inertia stays zero for a kinematic body or an empty compound, which Bullet treats as
    // unturnable by torque.
    if (!isKinematic && compound_ && compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass, inertia);
    b.setMassProps(isKinematic ? 0 : mass, inertia);
    // Read after setMassProps, since that call itself sets or clears Bullet's static flag
    // according to the mass.
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    // Bullet never puts the body to sleep by itself; sleeping_ is this class's own flag.
    b.setActivationState(DISABLE_DEACTIVATION);
    // A factor of 0 cancels Bullet's impulses along that world axis, 1 lets them through.
    b.setLinearFactor(btVector3(constraints & FREEZE_POSITION_X ? 0 : 1, constraints & FREEZE_POSITION_Y ? 0 : 1,
                                constraints & FREEZE_POSITION_Z ? 0 : 1));
    b.setAngularFactor(btVector3(constraints & FREEZE_ROTATION_X ? 0 : 1, constraints & FREEZE_ROTATION_Y ? 0 : 1,
                                 constraints & FREEZE_ROTATION_Z ? 0 : 1));
    b.setDamping(0, 0);  // drag is applied by the physics world, step by step
    b.setSleepingThresholds(0, 0);
    if (collisionDetectionMode != CollisionDetectionMode::DISCRETE && compound_) {
        btVector3 lo, hi;
        compound_->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 ext = hi - lo;
        // Bounds of 1 x 0.2 x 2 give 0.2, so sweeping starts at 0.1 units of motion per step with
        // a sphere of radius 0.08. The 0.01 floor keeps the threshold above zero, which would
        // switch sweeping off.
        float smallest = std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}));
        b.setCcdMotionThreshold(smallest * 0.5f);
        b.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        b.setCcdMotionThreshold(0);
    }
    // Leftover velocity must be cleared here, because SetVelocity and SetAngularVelocity ignore
    // kinematic bodies.
    if (isKinematic) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
    }
}

Vec3 Rigidbody::Velocity() const { return body_ ? Bt(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(const Vec3& v) {
    if (isKinematic) return;
    if (body_) body_->setLinearVelocity(ToBt(v));
    else pendingVelocity_ = v;
}

Vec3 Rigidbody::AngularVelocity() const { return body_ ? Bt(body_->getAngularVelocity()) : pendingAngular_; }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (isKinematic) return;
    if (body_) body_->setAngularVelocity(ToBt(w));
    else pendingAngular_ = w;
}

Vec3 Rigidbody::Position() const { return body_ ? Bt(body_->getWorldTransform().getOrigin()) : GetTransform().Position(); }

void Rigidbody::SetPosition(const Vec3& p) {
    Transform& t = GetTransform();
    t.SetPosition(p);
    if (body_) {
        // Copies the whole pose and replaces only the origin, so the rotation survives.
        btTransform x = body_->getWorldTransform();
        x.setOrigin(ToBt(p));
        body_->setWorldTransform(x);
        // Taken after the transform was written, so it names the version that the Bullet pose now
        // matches.
        syncedVersion_ = t.Version();
    }
}

Quat Rigidbody::Rotation() const {
    return body_ ? Bt(body_->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void Rigidbody::SetRotation(const Quat& q) {
    Transform& t = GetTransform();
    t.SetRotation(q);
    if (body_) {
        btTransform x = body_->getWorldTransform();
        x.setRotation(ToBt(glm::normalize(q)));
        body_->setWorldTransform(x);
        syncedVersion_ = t.Version();
    }
}

// Works before a body exists too, since the change then lands in pendingVelocity_. With mass 2, a
// step of 0.02 and f.x = 10, the x velocity grows by 0.1 for FORCE, 0.2 for ACCELERATION, 5 for
// IMPULSE and 10 for VELOCITY_CHANGE. The mass check comes before the divisions.
void Rigidbody::AddForce(const Vec3& f, ForceMode mode) {
    if (isKinematic || mass <= 0) return;
    float dt = GetWorld().GetTime().FixedDeltaTime();
    Vec3 dv(0);
    switch (mode) {
        case ForceMode::FORCE: dv = f * dt / mass; break;
        case ForceMode::ACCELERATION: dv = f * dt; break;
        case ForceMode::IMPULSE: dv = f / mass; break;
        case ForceMode::VELOCITY_CHANGE: dv = f; break;
    }
    // Frozen axes don't move, whatever pushes them.
    if (constraints & FREEZE_POSITION_X) dv.x = 0;
    if (constraints & FREEZE_POSITION_Y) dv.y = 0;
    if (constraints & FREEZE_POSITION_Z) dv.z = 0;
    SetVelocity(Velocity() + dv);
}

// Unlike AddForce, this does nothing without a Bullet body, because the inertia tensor comes from
// it.
void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic || !body_) return;
    float dt = GetWorld().GetTime().FixedDeltaTime();
    btVector3 t = ToBt(torque) * btScalar((mode == ForceMode::FORCE || mode == ForceMode::ACCELERATION) ? dt : 1.0f);
    // Torques and impulses act through the body's inertia as it is turned in the world.
    if (mode == ForceMode::FORCE || mode == ForceMode::IMPULSE) t = body_->getInvInertiaTensorWorld() * t;
    SetAngularVelocity(AngularVelocity() + Bt(t));
}

// An unchanged value returns early and so causes no settings update; before registration only the
// field changes.
void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic == kinematic) return;
    isKinematic = kinematic;
    if (registered_) GetWorld().System<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool on) { useGravity = on; }

void Rigidbody::SetConstraints(unsigned c) {
    constraints = c;
    if (registered_) GetWorld().System<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody::WakeUp() {
    sleeping_ = false;
    if (body_) body_->activate(true);
}
// Stops the motion as well as setting the flag; setting a velocity later does not clear the flag,
// only WakeUp does.
void Rigidbody::Sleep() {
    sleeping_ = true;
    SetVelocity(Vec3(0));
    SetAngularVelocity(Vec3(0));
}
bool Rigidbody::IsSleeping() const { return sleeping_; }

// Null only when the body has no solid colliders; with three of them, both -1 and 3 give the
// first.
Collider* Rigidbody::SolidCollider(int child) const {
    if (solids_.empty()) return nullptr;
    if (child < 0 || child >= static_cast<int>(solids_.size())) return solids_[0];
    return solids_[static_cast<std::size_t>(child)];
}

}  // namespace engine
