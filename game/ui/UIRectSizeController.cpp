#include "game/ui/UIRectSizeController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/RectVariable.h"
#include "game/ui/UIRectExtensions.h"

namespace game {

void UIRectSizeController::OnEnable() {
    const engine::RectTransform* rect = Owner().GetComponent<engine::RectTransform>();
    if (!rectVariable || !rect) return;
    rect->UpdateLayout();  // placed against its parent as it stands now
    rectVariable->SetValue(UIRectExtensions::ToScreenSpace(*rect));
}

}  // namespace game
