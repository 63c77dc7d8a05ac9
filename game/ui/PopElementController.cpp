/*
 * Shows and hides an element through animator triggers, optionally hiding it after a time. ShowFor
 * schedules Hide as a delayed call and keeps it in currentTween, which Hide and OnDestroy kill.
 */
#include "game/ui/PopElementController.h"

#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/util/TransformExtensions.h"
#include "game/util/TweenUtils.h"

namespace game {

engine::Animator* PopElementController::CurrentAnimator() {
    return TransformExtensions::CachedComponent(GetTransform(), animator);
}

void PopElementController::OnEnable() {
    if (!showOnEnable) return;
    if (autoHide)
        ShowFor(durationBeforeAutoHide);
    else
        Show();
}

void PopElementController::OnDisable() { GetTransform().SetLocalScale(engine::Vec3(0)); }

void PopElementController::OnDestroy() { TweenUtils::KillTween(currentTween); }

void PopElementController::Show() {
    if (engine::Animator* a = CurrentAnimator()) a->SetTrigger(kShow);
}

void PopElementController::ShowFor(float duration) {
    Show();
    // Unscaled time lets the hide arrive even while the game's time is stopped. The callback
    // captures this, so the call is linked to the component's life.
    currentTween = GetWorld().Tweens().DelayedCall(duration, [this] { Hide(); }, /*unscaled*/ true).SetLink(*this);
}

void PopElementController::Hide() {
    if (engine::Animator* a = CurrentAnimator()) a->SetTrigger(kHide);
    // Hiding early cancels the pending automatic hide, which would otherwise set the trigger a
    // second time.
    TweenUtils::KillTween(currentTween);
}

}  // namespace game
