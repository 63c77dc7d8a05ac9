/*
 * Switches a character between animation and physics and merges the contacts of its body parts
 * into one set of events. Start subscribes to the rigidbody controllers found below the object,
 * and OnDestroy unsubscribes from those still alive. Their enter and exit events feed two maps
 * that count contacts per touched object, and a public event is raised only for the first enter
 * and the last exit. EnableRagdoll and DisableRagdoll act on the animator, the bodies and, if
 * asked, the colliders.
 */
#include "game/feedback/RagdollController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/feedback/RigidbodyController.h"
#include "game/util/TransformExtensions.h"

namespace game {

namespace {
// Enter: a first contact is announced, later ones only counted.
bool CountIn(std::unordered_map<std::int64_t, int>& ids, std::int64_t key) {
    // If a foot and then a hand touch the floor, the count goes from 1 to 2 and only the foot's
    // contact returns true.
    auto [it, added] = ids.try_emplace(key, 1);
    if (!added) ++it->second;
    return added;
}
// Exit: the last contact is announced; an exit without an enter is ignored.
bool CountOut(std::unordered_map<std::int64_t, int>& ids, std::int64_t key) {
    auto it = ids.find(key);
    if (it == ids.end()) return false;
    // While other contacts with the object remain, the count has merely dropped. From 2, the first
    // exit leaves 1 and returns false; the second reaches 0 and returns true.
    if (--it->second != 0) return false;
    // Erasing at zero makes the next enter count as a first contact again, as CountIn announces
    // only newly added keys.
    ids.erase(it);
    return true;
}
std::int64_t KeyOf(const engine::Collision& c) {
    // The object reported by the collision comes first and the collider's owner is the fallback.
    // Contacts with neither share the key 0.
    if (c.sceneObject) return c.sceneObject->InstanceId();
    return c.collider ? c.collider->Owner().InstanceId() : 0;
}
}  // namespace

const std::vector<engine::Ref<engine::Rigidbody>>& RagdollController::Rigidbodies() {
    return TransformExtensions::CachedComponentsInChildren(GetTransform(), rigidbodies);
}

const std::vector<engine::Ref<engine::Collider>>& RagdollController::Colliders() {
    return TransformExtensions::CachedComponentsInChildren(GetTransform(), colliders);
}

engine::Animator* RagdollController::CurrentAnimator() {
    return TransformExtensions::CachedComponent(GetTransform(), animator);
}

void RagdollController::Start() {
    rigidbodyControllers.clear();
    for (RigidbodyController* r : Owner().GetComponentsInChildren<RigidbodyController>(false))
        rigidbodyControllers.emplace_back(r);
    // Counts start empty before the handlers are added, so they cover only contacts reported from
    // here on.
    collisionsIds.clear();
    triggersIds.clear();
    for (const auto& r : rigidbodyControllers) {
        r->onCollisionEnter.Add(this, &RagdollController::OnAnyCollisionEnter);
        r->onCollisionExit.Add(this, &RagdollController::OnAnyCollisionExit);
        r->onTriggerEnter.Add(this, &RagdollController::OnAnyTriggerEnter);
        r->onTriggerExit.Add(this, &RagdollController::OnAnyTriggerExit);
    }
    // If both flags are set, enabling wins. Enabling here leaves the colliders as they are, while
    // disabling also switches them off.
    if (enableOnStart)
        EnableRagdoll(false);
    else if (disableOnStart)
        DisableRagdoll(true);
}

void RagdollController::OnDestroy() {
    for (const auto& ref : rigidbodyControllers) {
        RigidbodyController* r = ref.Get();
        // A controller may have been destroyed before this object, so each reference is checked
        // before unsubscribing.
        if (!r) continue;
        r->onCollisionEnter.Remove(this, &RagdollController::OnAnyCollisionEnter);
        r->onCollisionExit.Remove(this, &RagdollController::OnAnyCollisionExit);
        r->onTriggerEnter.Remove(this, &RagdollController::OnAnyTriggerEnter);
        r->onTriggerExit.Remove(this, &RagdollController::OnAnyTriggerExit);
    }
    rigidbodyControllers.clear();
}

void RagdollController::SetMode(engine::Rigidbody& body, engine::CollisionDetectionMode mode) {
    body.collisionDetectionMode = mode;
    // The body has no setter of its own for the mode: the physics world applies it.
    if (auto* physics = GetWorld().FindSystem<engine::PhysicsWorld>()) physics->BodySettingsChanged(body);
}

void RagdollController::EnableRagdoll(bool forceEnableColliders) {
    // The animator goes off first so that it does not drive the bones while physics moves them.
    if (engine::Animator* a = CurrentAnimator()) a->SetEnabled(false);
    for (const auto& ref : Rigidbodies()) {
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        // Continuous modes are for moving bodies: the body moves before it gets its mode.
        body->SetKinematic(false);
        SetMode(*body, onMode);
    }
    if (forceEnableColliders)
        for (const auto& c : Colliders())
            if (c) c->SetEnabled(true);
}

void RagdollController::DisableRagdoll(bool disableColliders) {
    if (engine::Animator* a = CurrentAnimator()) a->SetEnabled(true);
    for (const auto& ref : Rigidbodies()) {
        engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        // The reverse of EnableRagdoll: the mode is changed while the body is still moving, and
        // only then does it become kinematic.
        SetMode(*body, offMode);
        body->SetKinematic(true);
    }
    if (disableColliders)
        for (const auto& c : Colliders())
            if (c) c->SetEnabled(false);
}

void RagdollController::AddForceToAll(engine::Vec3 force, engine::ForceMode mode) {
    // Each body receives the full force rather than a share, so the total grows with the number of
    // bodies.
    for (const auto& ref : Rigidbodies())
        if (engine::Rigidbody* body = ref.Get()) body->AddForce(force, mode);
}

int RagdollController::TriggerCount(std::int64_t objectId) const {
    // Looking up with find keeps the query from adding an entry; an object not being touched
    // counts as 0.
    auto it = triggersIds.find(objectId);
    return it == triggersIds.end() ? 0 : it->second;
}

int RagdollController::CollisionCount(std::int64_t objectId) const {
    auto it = collisionsIds.find(objectId);
    return it == collisionsIds.end() ? 0 : it->second;
}

void RagdollController::OnAnyTriggerEnter(engine::Collider& other) {
    // Keyed by the collider's owner, so several colliders on one object count as one contact
    // partner. The event carries the collider that touched first.
    if (CountIn(triggersIds, other.Owner().InstanceId())) onAnyTriggerEnter.Invoke(other);
}

void RagdollController::OnAnyTriggerExit(engine::Collider& other) {
    // The collider passed on is the last one to leave, which may differ from the one announced on
    // entering.
    if (CountOut(triggersIds, other.Owner().InstanceId())) onAnyTriggerExit.Invoke(other);
}

void RagdollController::OnAnyCollisionEnter(const engine::Collision& other) {
    if (CountIn(collisionsIds, KeyOf(other))) onAnyCollisionEnter.Invoke(other);
}

void RagdollController::OnAnyCollisionExit(const engine::Collision& other) {
    // Enter and exit must yield the same key for a contact, or the count would not come back to
    // zero and this event would stay silent.
    if (CountOut(collisionsIds, KeyOf(other))) onAnyCollisionExit.Invoke(other);
}

}  // namespace game
