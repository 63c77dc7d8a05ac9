/*
 * Samples the curve once a frame in a coroutine that sums frame times.
 */
#include "game/framework/AnimationCurveVariable.h"

#include "engine/core/World.h"

namespace game {

engine::Routine AnimationCurveVariable::EvaluateOverTime(float duration, std::function<void(float)> onChange,
                                                          std::function<void()> onOver) const {
    float t = 0;
    // A duration of 0 skips the loop, so the division below never sees it.
    while (t < duration) {
        if (onChange) onChange(curve.Evaluate(t / duration));
        t += engine::World::Current().GetTime().DeltaTime();
        co_await engine::NextFrame();
    }
    // Frame steps rarely land on the end exactly, so the final value is sent here.
    if (onChange) onChange(curve.Evaluate(1));
    if (onOver) onOver();
}

}  // namespace game
