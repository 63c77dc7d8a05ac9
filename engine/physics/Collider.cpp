/*
 * Puts a collider into the physics world while it is enabled and turns its fields into a Bullet
 * shape. Enabling registers it, disabling or destroying it unregisters it, and a field change on a
 * registered collider does both in turn. The shapes take the object's scale as magnitudes, so
 * mirroring never yields negative sizes.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Looks the world up without assuming one exists, since destruction may come after the world
    // or its physics system has gone.
    if (registered_ && World::CurrentOrNull())
        if (auto* pw = World::CurrentOrNull()->FindSystem<PhysicsWorld>()) pw->Unregister(*this);
}

void Collider::OnEnable() { GetWorld().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    if (auto* pw = GetWorld().FindSystem<PhysicsWorld>()) pw->Unregister(*this);
}

Rigidbody* Collider::AttachedRigidbody() const { return attached_; }

void Collider::ShapeChanged() {
    // An unregistered collider has nothing to replace; OnEnable registers it later.
    if (!registered_) return;
    auto& pw = GetWorld().System<PhysicsWorld>();
    pw.Unregister(*this);
    pw.Register(*this);
}

static Vec3 Abs(const Vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const Vec3& scale) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3.
    Vec3 half = Abs(size * scale) * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const Vec3& scale) const {
    Vec3 s = Abs(scale);
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives 1.5.
    return std::make_unique<btSphereShape>(radius * std::max({s.x, s.y, s.z}));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const Vec3& scale) const {
    Vec3 s = Abs(scale);
    float along = direction == 0 ? s.x : direction == 2 ? s.z : s.y;
    float across = direction == 0 ? std::max(s.y, s.z) : direction == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
    float r = radius * across;
    // Bullet's capsule height leaves out the round ends: height 2 with radius 0.5 leaves 1. When
    // the ends alone exceed the height, the clamp leaves a sphere of radius r.
    float cylinder = std::max(0.0f, height * along - 2 * r);
    if (direction == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (direction == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace engine
