#pragma once
#include <string>

#include "engine/animation/AnimationClip.h"

namespace engine {

// A state of an animator's state machine and the clip it plays.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;  // multiplier of the clip's playback
    // A float parameter that multiplies the playback too ("" for none): a run that speeds
    // up with the racer's weight reads its "moveSpeed" here.
    std::string speedParameter;
};

}  // namespace engine
