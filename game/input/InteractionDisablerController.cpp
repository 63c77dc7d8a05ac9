/*
 * Filters trigger entries by the tag of the other collider's owner; other contacts raise nothing.
 */
#include "game/input/InteractionDisablerController.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

void InteractionDisablerController::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag(kDisablerTag)) DisableRequested.Invoke();
}

}  // namespace game
