#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

// Turns pointer presses and releases on this UI element into wired reactions, for elements
// that do something on press (a full-screen area that samples the finger, say) rather
// than on click.
class PointerEvents final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace engine
