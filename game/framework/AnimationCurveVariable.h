#pragma once
#include <functional>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/routine/Routine.h"

namespace game {

// An author-drawn curve shared by effects: normalised time (0 to 1) to a value. No change
// notification: effects read it when they run.
class AnimationCurveVariable : public engine::Asset {
public:
    engine::AnimationCurve curve;

    const engine::AnimationCurve& Value() const { return curve; }

    // A routine for the caller to start on one of its components: every frame it passes the
    // curve's value at the elapsed share of `duration` (scaled time) to onChange, then the
    // value at 1, then calls onOver. Either callback may be empty. A duration of 0 or less
    // gives the value at 1 at once.
    engine::Routine EvaluateOverTime(float duration, std::function<void(float)> onChange,
                                     std::function<void()> onOver) const;
};

}  // namespace game
