/*
 * Forwards pointer callbacks to the two events; isInteracting changes after Invoke returns, so a
 * listener run inside it reads the earlier state.
 */
#include "game/input/PointerInteractable.h"

namespace game {

// Drops a press left over from before the component was disabled.
void PointerInteractable::OnEnable() { isInteracting = false; }

void PointerInteractable::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    onPointerDown.Invoke();
    isInteracting = true;
}

void PointerInteractable::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    onPointerUp.Invoke();
    isInteracting = false;
}

void PointerInteractable::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    onPointerUp.Invoke();
    isInteracting = false;
}

void PointerInteractable::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    if (isInteracting) onPointerDown.Invoke();
}

}  // namespace game
