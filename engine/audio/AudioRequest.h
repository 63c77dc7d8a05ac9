#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// What a source asked of the mixer in one frame.
struct AudioRequest {
    enum class Kind { PLAY, STOP, PAUSE, UNPAUSE, PLAY_ONE_SHOT };

    Kind kind = Kind::PLAY;
    std::int64_t sourceId = 0;       // the source's instance id
    const AudioClip* clip = nullptr;  // PLAY, PLAY_ONE_SHOT
    float volume = 1;                 // PLAY_ONE_SHOT: the source's volume times the scale, 0..1
    float pitch = 1;
    bool loop = false;
    float startTime = 0;              // PLAY: seconds into the clip
};

}  // namespace engine
