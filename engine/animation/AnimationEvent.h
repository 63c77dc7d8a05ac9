#pragma once
#include <string>

namespace engine {

// A named moment of a clip; the animator announces it when its playback passes that time.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start, within its length
    std::string action;
};

}  // namespace engine
