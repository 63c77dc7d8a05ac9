#pragma once
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

// A move from one state (or from any state) to another. It fires when every condition
// holds and, with an exit time, once the source state has played that far.
struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;

    int from = ANY_STATE;  // state index, or ANY_STATE
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;       // in plays of the source clip (1 = one full play)
    float duration = 0.25f;   // crossfade, seconds; 0 cuts
    bool canTransitionToSelf = false;  // for ANY_STATE transitions into the current state

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float t) {
        hasExitTime = true;
        exitTime = t;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

}  // namespace engine
