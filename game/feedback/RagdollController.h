#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class RigidbodyController;

// On a character's root: switches its bones between the animated body (kinematic bones that
// follow the animator) and a ragdoll (bones driven by physics), pushes all bones at once, and
// merges the contacts of all its bones into one notification per touching object: told when
// its first bone contact begins and when its last one ends.
class RagdollController : public engine::Component {
public:
    engine::CollisionDetectionMode onMode = engine::CollisionDetectionMode::CONTINUOUS_DYNAMIC;
    engine::CollisionDetectionMode offMode = engine::CollisionDetectionMode::CONTINUOUS_SPECULATIVE;
    bool enableOnStart = false;   // wins over disableOnStart
    bool disableOnStart = false;

    engine::CallbackList<engine::Collider&> onAnyTriggerEnter;
    engine::CallbackList<engine::Collider&> onAnyTriggerExit;
    engine::CallbackList<const engine::Collision&> onAnyCollisionEnter;
    engine::CallbackList<const engine::Collision&> onAnyCollisionExit;

    // Every rigid body / collider on the root and its active descendants, found on first use
    // and kept.
    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies();
    const std::vector<engine::Ref<engine::Collider>>& Colliders();
    engine::Animator* CurrentAnimator();

    // Animator off; each body made non-kinematic before it gets onMode; colliders enabled if
    // asked.
    void EnableRagdoll(bool forceEnableColliders);
    // Animator on; each body gets offMode before it is made kinematic; colliders disabled if
    // asked.
    void DisableRagdoll(bool disableColliders);
    void AddForceToAll(engine::Vec3 force, engine::ForceMode mode);

    // Bone contacts counted for an object (by instance id); 0 when it touches no bone.
    int TriggerCount(std::int64_t objectId) const;
    int CollisionCount(std::int64_t objectId) const;

    void Start() override;
    void OnDestroy() override;

private:
    void OnAnyTriggerEnter(engine::Collider& other);
    void OnAnyTriggerExit(engine::Collider& other);
    void OnAnyCollisionEnter(const engine::Collision& other);
    void OnAnyCollisionExit(const engine::Collision& other);
    void SetMode(engine::Rigidbody& body, engine::CollisionDetectionMode mode);

    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<RigidbodyController>> rigidbodyControllers;
    // Contacts per touching object's instance id (the engine's ids are 64-bit).
    std::unordered_map<std::int64_t, int> collisionsIds;
    std::unordered_map<std::int64_t, int> triggersIds;
};

}  // namespace game
