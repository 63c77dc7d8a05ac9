#pragma once
#include "game/framework/DelayedEvent.h"
#include "game/input/InputInteractionController.h"

namespace game {

// A scene object that runs wired reactions when a press starts on it and when it ends.
class BasicInputInteractionController : public InputInteractionController {
public:
    DelayedEvent onTouchAction;
    DelayedEvent onStopTouchAction;

    void OnTouch(engine::Vec3 hitPosition, engine::Vec3 touchPosition) override;
    void OnStopTouch() override;
};

}  // namespace game
