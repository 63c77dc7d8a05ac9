#pragma once
#include "engine/core/Math.h"
#include "game/framework/RegisterableAsset.h"

namespace game {

// The one finger of gameplay: whether it is down and where, in viewport coordinates of the
// current camera ((0, 0) bottom left, (1, 1) top right). InputController is its only writer;
// everyone else subscribes to its change notification. Each field keeps the value it had
// before its last change, so a subscriber can tell the start of a press from a continued one.
class InputVariable : public RegisterableAsset {
public:
    bool isTouchingDefault = false;  // given to IsTouching each time the asset is enabled

private:
    bool previousIsTouching = false;
    bool isTouching = false;

public:
    engine::Vec2 touchPositionDefault{0, 0};  // given to TouchPosition each time the asset is enabled

private:
    engine::Vec2 previousTouchPosition{0, 0};
    engine::Vec2 touchPosition{0, 0};

public:
    bool IsTouching() const { return isTouching; }
    // A different value: the old one becomes PreviousIsTouching, then subscribers are told.
    // The same value does nothing.
    void SetIsTouching(bool value);
    bool PreviousIsTouching() const { return previousIsTouching; }

    engine::Vec2 TouchPosition() const { return touchPosition; }
    // Ignored when equal by the engine's vector equality (squared distance below 1e-10);
    // otherwise the old one becomes PreviousTouchPosition, then subscribers are told.
    void SetTouchPosition(engine::Vec2 value);
    engine::Vec2 PreviousTouchPosition() const { return previousTouchPosition; }

protected:
    // Back to the defaults without telling anyone; the previous values stay as they are.
    void OnInit() override;
};

}  // namespace game
