#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) : world_(world) { animators_.reserve(64); }

void AnimatorSystem::AfterUpdate() {
    const Time& time = world_.GetTime();
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        a->Evaluate(a->updateMode == Animator::UpdateMode::UNSCALED_TIME ? time.UnscaledDeltaTime()
                                                                          : time.DeltaTime());
    }
}

void AnimatorSystem::Register(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) { std::erase(animators_, &animator); }

}  // namespace engine
