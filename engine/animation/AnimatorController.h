#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/core/Asset.h"

namespace engine {

// The shared description of an animator: its parameters with their defaults, its states
// and their clips, and the transitions between them. Many animators may use one controller;
// each keeps its own parameter values and playing state.
class AnimatorController : public Asset {
public:
    using Asset::Asset;

    // Bools and triggers read `defaultValue` != 0; ints truncate it.
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    // Returns the new state's index. The first state added is the entry state.
    int AddState(std::string name, AnimationClip clip = {}, float speed = 1);
    // Makes float parameter `parameter` multiply state `state`'s playback speed.
    void SetSpeedParameter(int state, std::string parameter);
    // The returned reference is for chaining conditions; it is valid until the next Add.
    AnimatorTransition& AddTransition(int from, int to, float duration = 0.25f);
    AnimatorTransition& AddAnyStateTransition(int to, float duration = 0.25f);

    int FindState(std::string_view name) const;  // -1 when absent

    int entryState = 0;
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::vector<AnimatorState>& States() const { return states_; }
    const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
