/*
 * Forwards the start and end of a press to two wired delayed events, dropping both positions.
 */
#include "game/input/BasicInputInteractionController.h"

namespace game {

void BasicInputInteractionController::OnTouch(engine::Vec3 /*hitPosition*/, engine::Vec3 /*touchPosition*/) {
    onTouchAction.Invoke();
}

void BasicInputInteractionController::OnStopTouch() { onStopTouchAction.Invoke(); }

}  // namespace game
