/*
 * Works out a randomised wait and hands it, with a copy of the action, to the world's tween
 * service.
 */
#include "game/util/Timer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/framework/FloatVariable.h"

namespace game {

void Timer::DoActionAfterDelay() {
    if (useFloatVariable && !delayVariable) throw engine::Error("No delay variable found.");
    const float base = useFloatVariable ? delayVariable->Value() : delay;
    // The absolute value keeps the lower bound of the draw from exceeding the upper one.
    const float spread = std::abs(deltaMax);
    const float jitter = engine::Random::Range(-spread, spread);
    // With base 0.2 and spread 0.5 the sum can fall to -0.3, which becomes 0.
    const float wait = std::max(base + jitter, 0.0f);
    GetWorld().Tweens().DelayedCall(
        wait, [reaction = action]() mutable { reaction.Invoke(); }, ignoreTimeScale);
}

}  // namespace game
