#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// A sound. The mixer plays `samples` when there are some, else loads `path`, else makes a
// sound of its own for the clip's name; everything else needs only the duration.
class AudioClip final : public Asset {
public:
    using Asset::Asset;

    float duration = 0;         // seconds at pitch 1
    int frequency = 44100;      // samples per second and channel
    int channels = 1;
    std::vector<float> samples;  // interleaved, -1..1; may stay empty
    std::string path;            // a sound file, if the clip comes from one
};

}  // namespace engine
