#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game {

// Turns the pointer's press on an element (a UI element, or a scene object seen through a
// PhysicsRaycaster) into two wired events. Leaving the element always reports the end of a
// press, whether one was under way or not; coming back while a press lasts starts it again.
class PointerInteractable : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler {
public:
    engine::Event<> onPointerDown;
    engine::Event<> onPointerUp;

    bool IsInteracting() const { return isInteracting; }

    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Runs onPointerUp at every exit: a pointer that merely passes over, and a finger whose
    // release already ended the press, report an end too.
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;

private:
    bool isInteracting = false;
};

}  // namespace game
