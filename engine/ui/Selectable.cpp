/*
 * Records pointer presses, hovering and selection as three flags and derives the visual state from
 * them on request. The state itself is not stored, so a change to interactable shows at the next
 * query.
 */
#include "engine/ui/Selectable.h"

namespace engine {

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the precedence. A press dragged off the control stops showing as
    // pressed, and shows again if the pointer returns before release.
    if (!IsInteractable()) return SelectionState::DISABLED;
    if (pointerDown_ && pointerInside_) return SelectionState::PRESSED;
    if (hasSelection_) return SelectionState::SELECTED;
    if (pointerInside_) return SelectionState::HIGHLIGHTED;
    return SelectionState::NORMAL;
}

Color Selectable::CurrentTint() const {
    switch (CurrentSelectionState()) {
        case SelectionState::NORMAL: return normalColor;
        case SelectionState::HIGHLIGHTED: return highlightedColor;
        case SelectionState::PRESSED: return pressedColor;
        case SelectionState::SELECTED: return selectedColor;
        case SelectionState::DISABLED: return disabledColor;
    }
    return normalColor;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::LEFT) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::LEFT) pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnDisable() {
    // Without this, a control disabled in mid-press would come back still looking pressed.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
}

}  // namespace engine
