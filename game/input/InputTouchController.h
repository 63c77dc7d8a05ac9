#pragma once
#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

class InputVariable;

// Turns the input asset's press and release into two wired events; notifications that only
// move the finger raise nothing.
class InputTouchController : public engine::Component {
public:
    InputVariable* playerInput = nullptr;
    DelayedEvent onTouch;    // the finger went down
    DelayedEvent onRelease;  // the finger came up; may be left without listeners

    // The last state this component reported.
    bool IsTouching() const { return isTouching; }

    void Start() override;
    void OnDestroy() override;

private:
    void OnInput();

    bool isTouching = false;
};

}  // namespace game
