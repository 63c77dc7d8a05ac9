/*
 * Collects a coin at the player's touch: the trigger filters by tag, Get runs once, and a delayed
 * call destroys the object.
 */
#include "game/race/CoinController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenService.h"
#include "game/util/TweenUtils.h"

namespace game {

void CoinController::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag(playerTag)) Get();
}

void CoinController::Get() {
    // Two colliders of the player, or two touches, still make one coin.
    if (isGot) return;
    // Set before the event is raised, so a listener that calls Get again returns at once.
    isGot = true;
    if (animator) animator->SetTrigger("get");
    if (getCoin) getCoin->Raise(engine::Ref<engine::SceneObject>(Owner()));

    TweenUtils::KillTween(currentTween);
    currentTween = GetWorld().Tweens().DelayedCall(kRemoveDelay, [this] { GetWorld().Destroy(Owner()); }, /*unscaled*/ true)
                       .SetLink(*this);
}

// The pending call uses this component, so it must not outlive it.
void CoinController::OnDestroy() { TweenUtils::KillTween(currentTween); }

}  // namespace game
