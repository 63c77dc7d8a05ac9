#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/ClipTrack.h"
#include "engine/animation/PoseDelta.h"

namespace engine {

// A procedural clip: a set of tracks, each moving one transform as a function of time.
// Clips never accumulate: a sample is a delta from the rest pose.
class AnimationClip {
public:
    std::string name;
    float length = 1;   // seconds of one play; drives normalised time and the SCALE_* motions
    bool loop = true;   // a clip that does not loop holds its last pose
    std::vector<ClipTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip& Add(const ClipTrack& track) {
        tracks.push_back(track);
        return *this;
    }

    AnimationClip& AddEvent(float time, std::string action) {
        events.push_back({time, std::move(action)});
        return *this;
    }

    // How many times the event at `eventTime` is passed going from `from` (excluded) to
    // `to` (included) seconds of playback: at most once for a clip that does not loop.
    int Crossings(float eventTime, float from, float to) const;

    // The delta of track `index` at `time` seconds since the clip started.
    PoseDelta Sample(std::size_t index, float time) const;
    // Plays completed so far (1.5 = halfway through the second play).
    float NormalizedTime(float time) const;
};

}  // namespace engine
