/*
 * Compares each change notification with the last reported state and raises an event just when the
 * two differ.
 */
#include "game/input/InputTouchController.h"

#include "game/input/InputVariable.h"

namespace game {

void InputTouchController::Start() {
    isTouching = false;
    if (playerInput) playerInput->AddOnChangeCallback(this, &InputTouchController::OnInput);
}

void InputTouchController::OnDestroy() {
    if (playerInput) playerInput->RemoveOnChangeCallback(this, &InputTouchController::OnInput);
}

void InputTouchController::OnInput() {
    if (playerInput->IsTouching() && !isTouching) {
        isTouching = true;
        onTouch.Invoke();
    } else if (!playerInput->IsTouching() && isTouching) {
        // The flag drops after Invoke returns, so a listener run inside it still reads
        // IsTouching() as true.
        onRelease.Invoke();
        isTouching = false;
    }
}

}  // namespace game
