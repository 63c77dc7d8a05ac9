/*
 * A bite sets a flag and books a delayed call that clears it, so further bites are ignored in
 * between.
 */
#include "game/race/FoodController.h"

#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/util/TweenUtils.h"

namespace game {

void FoodController::Start() { isEaten_ = false; }

void FoodController::Eat() {
    if (isEaten_) return;
    isEaten_ = true;
    if (animator) animator->SetTrigger("pick");
    TweenUtils::KillTween(reappearTween);
    reappearTween = GetWorld().Tweens().DelayedCall(delayReappear, [this] { Reappear(); }, /*unscaled*/ true);
    reappearTween.SetLink(*this);
}

void FoodController::Reappear() {
    if (animator) animator->SetTrigger("unpick");
    isEaten_ = false;
}

// The delayed call captures this component, so it must not fire after the component is gone.
void FoodController::OnDestroy() { TweenUtils::KillTween(reappearTween); }

}  // namespace game
