/*
 * Starts the wired delayed event on request; an unset action throws, naming the object's path.
 */
#include "game/framework/SerializedAction.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ScenePath.h"

namespace game {

void SerializedAction::Do() {
    if (!action) throw engine::Error("No action found on " + ScenePath(Owner()));
    action->Invoke();
}

}  // namespace game
