#pragma once
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

// A state of an animator's state machine and the clip it plays.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;  // multiplier of the clip's playback
};

}  // namespace engine
