#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/animation/TrackSampler.h"

namespace engine {

// A clip without length counts as played once, so an exit time of up to 1 is met at once.
float AnimationClip::NormalizedTime(float time) const { return length > 0 ? time / length : 1.0f; }

int AnimationClip::Crossings(float eventTime, float from, float to) const {
    if (to <= from) return 0;
    if (!loop || length <= 0) return (eventTime > from && eventTime <= to) ? 1 : 0;
    // Counts laps relative to the event. With length 2 and the event at 0.5, going from 0.4 to 2.6
    // gives 1 - (-1) = 2 crossings, at 0.5 and 2.5.
    auto passed = [&](float t) { return std::floor((t - eventTime) / length); };
    return static_cast<int>(passed(to) - passed(from));
}

PoseDelta AnimationClip::Sample(std::size_t index, float time) const {
    if (index >= tracks.size()) return {};
    return TrackSampler(*this, tracks[index]).Sample(time);
}

}  // namespace engine
