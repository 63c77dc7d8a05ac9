#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/LayerMask.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btVector3;

namespace engine {

class World;
class Collider;
class Rigidbody;

// The physics of a world, over Bullet: steps once per fixed step with exactly the fixed
// delta, keeps bodies and transforms in step both ways, and turns contacts into trigger and
// collision calls (docs/physics.md). Got by world.System<PhysicsWorld>().
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vec3 gravity{0, -9.81f, 0};     // metres per second squared
    bool queriesHitTriggers = true;  // rays and overlaps hit triggers unless asked otherwise

    void FixedStep(float dt) override;
    int Order() const override { return -100; }  // physics before any other fixed-step system

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                 std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    // Every hit along the ray, nearest first, into `out` (cleared first); returns the count.
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                   float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit = nullptr,
                    float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    // The colliders touching a sphere, into `out` (cleared first); returns the count.
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                      std::uint32_t layerMask = LayerMask::kEverything,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);

    // Pushes transforms moved by code and new or changed colliders into the simulation now
    // (queries and steps do it themselves).
    void SyncTransforms();

    // Registration, by the components themselves.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void BodySettingsChanged(Rigidbody& b);

    btDiscreteDynamicsWorld& Bullet();
    std::size_t ContactPairCount() const { return previous_.size(); }

    struct Side;  // what a Bullet object stands for

private:
    struct Pair {
        Ref<Collider> a, b;
        std::int64_t ida = 0, idb = 0;
        bool trigger = false;
        Collision onA, onB;  // what each side is told
    };
    void SyncStructure();
    void RebuildBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AddOwnObject(Collider& c);
    void RemoveOwnObject(Collider& c);
    void PushTransforms();
    void PullTransforms();
    void CollectContacts();
    void DispatchContacts();
    bool HitsTriggers(QueryTriggerInteraction q) const;
    struct RayCollector;
    void CastRay(RayCollector& ray);

    struct Native;
    std::unique_ptr<Native> bt_;
    World* world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Rigidbody*> dirtyBodies_;
    // Colliders registered since the structure was last synced, in registration order.
    std::vector<Collider*> newColliders_;
    bool bodiesChanged_ = false;       // a body came or went: every collider is looked at again
    unsigned hierarchySyncedAt_ = ~0u;  // Transform::HierarchyChanges() at the last sync
    // Colliders with objects of their own: those that follow a body, and static ones.
    std::vector<Collider*> followers_, statics_;
    unsigned staticsSyncedAt_ = ~0u;  // Transform::AnchorMoves() when statics were last pushed
    bool structureDirty_ = false;
    struct PairKey {
        std::int64_t ida, idb;
        std::size_t index;  // in current_
    };
    std::vector<Pair> current_, previous_, sorted_;
    std::vector<PairKey> order_;
    float lastStep_ = 0.02f;
};

// Shorthands for game code, on the current world's physics.
class Physics {
public:
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                       float maxDistance = PhysicsWorld::kInfinity,
                       std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::USE_GLOBAL);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask) {
        return Raycast(origin, direction, nullptr, maxDistance, layerMask);
    }
    static PhysicsWorld& Current();
};

}  // namespace engine
