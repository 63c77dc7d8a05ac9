#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// One pointer (a finger or a mouse button) as the event system follows it, handed to every
// pointer handler.
struct PointerEventData {
    enum class InputButton { LEFT, RIGHT, MIDDLE };

    // Mouse buttons: -1 left, -2 right, -3 middle. Touches: the finger id.
    int pointerId = 0;
    InputButton button = InputButton::LEFT;
    Vec2 position{0};       // pixels, origin bottom left
    Vec2 delta{0};          // pixels moved since the previous frame
    Vec2 pressPosition{0};  // where the press began

    Ref<SceneObject> pointerEnter;     // the object the pointer is over (the hit itself)
    Ref<SceneObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<SceneObject> rawPointerPress;  // the object hit when the press began
    Ref<SceneObject> pointerDrag;      // the object being dragged
    Ref<SceneObject> lastPress;        // the object that took the previous press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    bool eligibleForClick = false;  // released over pointerPress, it is a click
    bool dragging = false;
    int clickCount = 0;     // presses in a row on the same object
    float clickTime = 0;    // unscaled time of the last press, seconds

    bool IsPointerMoving() const { return delta != Vec2(0); }
};

}  // namespace engine
