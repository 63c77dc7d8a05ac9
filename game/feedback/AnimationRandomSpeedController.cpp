/*
 * Draws a separate random value for each listed parameter, from that parameter's own range, each
 * time SetRandomSpeed runs with an enabled animator.
 */
#include "game/feedback/AnimationRandomSpeedController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

// Has to run before the first OnEnable, which already uses the animator.
void AnimationRandomSpeedController::Awake() { animator = Owner().GetComponent<engine::Animator>(); }

void AnimationRandomSpeedController::SetRandomSpeed() {
    engine::Animator* a = animator.Get();
    if (!a || !a->Enabled()) return;
    for (const AnimationSpeed& s : animationSpeeds) a->SetFloat(s.parameter, engine::Random::Range(s.range.x, s.range.y));
}

}  // namespace game
