/*
 * Deactivates its object when one of the parts it listens to asks for it. OnEnable records each
 * part it subscribes to, and OnDisable unsubscribes from those and forgets them, so that the next
 * enabling searches afresh.
 */
#include "game/spawning/DisablerController.h"

#include "engine/core/SceneObject.h"
#include "game/input/InteractionDisablerController.h"

namespace game {

void DisablerController::OnEnable() {
    found.clear();
    Owner().GetComponentsInChildren(found, false);
    for (InteractionDisablerController* part : found) {
        interactionDisablerControllers.emplace_back(part);
        part->DisableRequested.Add(this, &DisablerController::Disable);
    }
}

void DisablerController::OnDisable() {
    // A part destroyed since enabling leaves an empty reference, which is skipped.
    for (const auto& part : interactionDisablerControllers)
        if (part) part->DisableRequested.Remove(this, &DisablerController::Disable);
    interactionDisablerControllers.clear();
}

void DisablerController::Disable() { Owner().SetActive(false); }

}  // namespace game
