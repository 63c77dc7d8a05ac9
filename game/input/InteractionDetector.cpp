/*
 * Each engine contact callback adds its phase and goes through DispatchTrigger or
 * DispatchCollision, which take the tag from the other collider's owner. Both end in the Dispatch
 * template, which looks up tag and phase and invokes the event found. The Add methods fill the
 * same tables through EventAt, so callbacks added in code share an event with those already set
 * there.
 */
#include "game/input/InteractionDetector.h"

#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

namespace {

// Creates each missing level on the way: the table, the tag's entry, the phase's entry and the
// event itself. An event that already exists is returned with its listeners intact.
template <class E>
E& EventAt(std::optional<InteractionDetector::TagTable<E>>& table, const std::string& tag, InteractionType type) {
    if (!table) table.emplace();
    std::optional<E>& event = (*table)[tag][type];
    if (!event) event.emplace();
    return *event;
}

// The tag's event first, then the wildcard's. The table is looked up afresh for each, as a
// listener may have changed it in between.
template <class E, class Payload>
void Dispatch(const std::optional<InteractionDetector::TagTable<E>>& table, std::string_view tag,
              InteractionType type, Payload& payload) {
    for (std::string_view key : {tag, std::string_view(InteractionDetector::kAnyTag)}) {
        if (!table) return;
        // Uses find and not operator[], so a contact with an unlisted tag adds no empty entries.
        // The table's std::less<> comparator lets a string_view be looked up without building a
        // string.
        auto byTag = table->find(key);
        if (byTag == table->end()) continue;
        auto byPhase = byTag->second.find(type);
        // A phase may be listed with an empty optional, which counts as absent. The loop continues
        // rather than returns, because the wildcard may still have an event for this phase.
        if (byPhase == byTag->second.end() || !byPhase->second) continue;
        byPhase->second->Invoke(payload);
    }
}

}  // namespace

void InteractionDetector::AddTriggerCallback(const std::string& tag, InteractionType type,
                                             const std::vector<ColliderEvent::Function>& callbacks) {
    ColliderEvent& event = EventAt(triggersCallbacks, tag, type);
    for (const auto& callback : callbacks) event.AddListener(nullptr, callback);
}

void InteractionDetector::AddCollisionCallback(const std::string& tag, InteractionType type,
                                               const std::vector<CollisionEvent::Function>& callbacks) {
    CollisionEvent& event = EventAt(collisionsCallbacks, tag, type);
    for (const auto& callback : callbacks) event.AddListener(nullptr, callback);
}

void InteractionDetector::DispatchTrigger(engine::Collider& other, InteractionType type) {
    Dispatch(triggersCallbacks, other.Owner().Tag(), type, other);
}

void InteractionDetector::DispatchCollision(const engine::Collision& collision, InteractionType type) {
    const engine::Collider* other = collision.collider;
    // A collision without a collider has no tag to look up, so even the wildcard's event is
    // skipped.
    if (!other) return;
    Dispatch(collisionsCallbacks, other->Owner().Tag(), type, collision);
}

void InteractionDetector::OnTriggerEnter(engine::Collider& other) { DispatchTrigger(other, InteractionType::ENTER); }
void InteractionDetector::OnTriggerStay(engine::Collider& other) { DispatchTrigger(other, InteractionType::STAY); }
void InteractionDetector::OnTriggerExit(engine::Collider& other) { DispatchTrigger(other, InteractionType::EXIT); }

void InteractionDetector::OnCollisionEnter(const engine::Collision& collision) {
    DispatchCollision(collision, InteractionType::ENTER);
}
void InteractionDetector::OnCollisionStay(const engine::Collision& collision) {
    DispatchCollision(collision, InteractionType::STAY);
}
void InteractionDetector::OnCollisionExit(const engine::Collision& collision) {
    DispatchCollision(collision, InteractionType::EXIT);
}

}  // namespace game
