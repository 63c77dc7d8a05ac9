#include "game/spawning/AutoDisabler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace game {

void AutoDisabler::OnEnable() {
    // Re-enabled before its time: the full duration starts over, the old call never runs.
    tween.Kill();
    tween = GetWorld()
                .Tweens()
                .DelayedCall(duration, [this] { Owner().SetActive(false); }, /*unscaled*/ true)
                .SetLink(*this);
}

void AutoDisabler::OnDisable() {
    tween.Kill();
    tween = {};
    Owner().SetActive(false);
}

void AutoDisabler::OnDestroy() { tween.Kill(); }

}  // namespace game
