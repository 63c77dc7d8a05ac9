/*
 * Builds an animator's description by appending to three lists; a state is known by its position
 * in its list, which transitions and speed parameters refer to.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    parameters_.push_back(AnimatorParameter::Make(std::move(name), type, defaultValue));
}

int AnimatorController::AddState(std::string name, AnimationClip clip, float speed) {
    states_.push_back({std::move(name), std::move(clip), speed, {}});
    // The first state gets 0, matching the default `entryState`.
    return static_cast<int>(states_.size()) - 1;
}

void AnimatorController::SetSpeedParameter(int state, std::string parameter) {
    // An index out of range, such as the -1 of a failed FindState, is ignored.
    if (state >= 0 && state < static_cast<int>(states_.size()))
        states_[static_cast<std::size_t>(state)].speedParameter = std::move(parameter);
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to, float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    // Neither index is checked here; appending may reallocate, which invalidates references
    // returned earlier.
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to, float duration) {
    return AddTransition(AnimatorTransition::ANY_STATE, to, duration);
}

int AnimatorController::FindState(std::string_view name) const {
    // With duplicate names, the state added first wins.
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
