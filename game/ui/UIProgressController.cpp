/*
 * Subscribes to a ratio variable and copies its value into the bar's horizontal scale on each
 * change, leaving the other axes as they are.
 */
#include "game/ui/UIProgressController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/FloatVariable.h"

namespace game {

void UIProgressController::Start() {
    rectTransform = Owner().GetComponent<engine::RectTransform>();
    if (!progress) return;
    progress->AddOnChangeCallback(this, &UIProgressController::OnProgressChange);
    // Remembers the variable actually subscribed to, so that OnDestroy unsubscribes from that one
    // even if progress has been pointed elsewhere since.
    subscribedTo = progress;
}

void UIProgressController::OnDestroy() {
    if (subscribedTo) subscribedTo->RemoveOnChangeCallback(this, &UIProgressController::OnProgressChange);
    subscribedTo = nullptr;
}

void UIProgressController::OnProgressChange() {
    engine::RectTransform* rect = rectTransform.Get();
    if (!rect || !progress) return;
    engine::Transform& t = rect->GetTransform();
    engine::Vec3 s = t.LocalScale();
    s.x = progress->Value();
    t.SetLocalScale(s);
}

}  // namespace game
