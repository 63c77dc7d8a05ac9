#pragma once
#include "engine/core/Math.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger on the screen, as seen in the current frame.
struct Touch {
    // The finger id the platform gave the touch; the mouse acting as a touch uses
    // kMouseFingerId.
    int fingerId = 0;
    Vec2 position{0};       // screen pixels, origin at the bottom left
    Vec2 deltaPosition{0};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::BEGAN;

    // The finger id of the touch that the mouse's left button makes on a desktop. It equals
    // the pointer id of the left mouse button in the UI's pointer events.
    static constexpr int kMouseFingerId = -1;
};

}  // namespace engine
