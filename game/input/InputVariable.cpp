/*
 * Both setters store the old and the new value before notifying, so a subscriber reading the asset
 * inside its callback sees both sides of the change.
 */
#include "game/input/InputVariable.h"

namespace game {

void InputVariable::SetIsTouching(bool value) {
    if (value == isTouching) return;
    previousIsTouching = isTouching;
    isTouching = value;
    TriggerChange();
}

void InputVariable::SetTouchPosition(engine::Vec2 value) {
    if (engine::math::Equal(value, touchPosition)) return;
    previousTouchPosition = touchPosition;
    touchPosition = value;
    TriggerChange();
}

void InputVariable::OnInit() {
    isTouching = isTouchingDefault;
    touchPosition = touchPositionDefault;
}

}  // namespace game
