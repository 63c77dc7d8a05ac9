#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/ColliderEvent.h"
#include "game/framework/CollisionEvent.h"
#include "game/input/InteractionType.h"

namespace game {

// Routes contacts to events set by the authors: for triggers and for collisions apart, a
// table from the other collider's tag to a table from the phase to an event. The tag "_"
// matches every contact; a contact runs its tag's event first, then the wildcard's.
class InteractionDetector : public engine::Component {
public:
    static constexpr const char* kAnyTag = "_";

    template <class E>
    using PhaseTable = std::map<InteractionType, std::optional<E>>;
    template <class E>
    using TagTable = std::map<std::string, PhaseTable<E>, std::less<>>;

    // Either table, a phase and an event may each be absent.
    std::optional<TagTable<ColliderEvent>> triggersCallbacks;
    std::optional<TagTable<CollisionEvent>> collisionsCallbacks;

    // Adds the callbacks, in order, as run-time listeners of the event at (tag, type),
    // creating the tables and the event where they are missing.
    void AddTriggerCallback(const std::string& tag, InteractionType type,
                            const std::vector<ColliderEvent::Function>& callbacks);
    void AddCollisionCallback(const std::string& tag, InteractionType type,
                              const std::vector<CollisionEvent::Function>& callbacks);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void DispatchTrigger(engine::Collider& other, InteractionType type);
    void DispatchCollision(const engine::Collision& collision, InteractionType type);
};

}  // namespace game
