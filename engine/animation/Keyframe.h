#pragma once

namespace engine {

// One key of an AnimationCurve: a value at a time, with the slopes of the curve arriving at
// it (inTangent) and leaving it (outTangent), in value units per time unit. An infinite
// outTangent holds the value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

}  // namespace engine
