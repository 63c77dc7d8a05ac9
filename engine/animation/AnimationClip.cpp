/*
 * Computes what a procedural clip does at a given time, keeping no state between calls. Sample
 * turns one track into an offset, rotation or scale relative to the rest pose, and Crossings
 * counts how often playback passed an event. The animator blends the samples and uses the counts
 * to fire events.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Eases in and out with zero slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
float Smooth(float t) {
    t = math::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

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
    PoseDelta d;
    if (index >= tracks.size()) return d;
    const ClipTrack& k = tracks[index];
    // Progress through one play, for the motions that run once over the clip's length;
    // like the sine and the axis, worked out only by the motions that need it.
    auto progress = [&] {
        if (!(length > 0)) return 1.0f;
        const float plays = time / length;
        return loop ? plays - std::floor(plays) : math::Clamp01(plays);
    };
    auto wave = [&] { return std::sin(kTwoPi * (k.frequency * time + k.phase)); };
    auto axis = [&] { return math::Normalized(k.axis); };
    switch (k.motion) {
        case ClipMotion::BOB:
            d.offset = axis() * (k.amplitude * wave());
            break;
        case ClipMotion::SQUASH_STRETCH: {
            float s = k.amplitude * wave();
            Vec3 a = glm::abs(axis());
            // The other axes change by half as much the opposite way, which roughly keeps the
            // volume: 1.2 along y gives 0.9 along x and z.
            d.scale = Vec3(1) + a * s - (Vec3(1) - a) * (0.5f * s);
            break;
        }
        case ClipMotion::SPIN:
            d.rotation = math::AngleAxis(360.0f * (k.frequency * time + k.phase), k.axis);
            break;
        case ClipMotion::WAVE:
            d.rotation = math::AngleAxis(k.amplitude * wave(), k.axis);
            break;
        case ClipMotion::SCALE_IN:
            d.scale = Vec3(Smooth(progress()));
            break;
        case ClipMotion::SCALE_OUT:
            d.scale = Vec3(1.0f - Smooth(progress()));
            break;
        case ClipMotion::PUNCH_SCALE:
            d.scale = Vec3(1.0f + k.amplitude * std::sin(std::numbers::pi_v<float> * progress()));
            break;
        case ClipMotion::BLINK: {
            const float cycle = k.frequency * time + k.phase;
            // Dividing by the frequency turns the fraction of a cycle into seconds. With frequency
            // 0.25 and amplitude 0.2 there is a blink every 4 s lasting 0.2 s, and at its middle
            // the scale along the axis is 0.1.
            const float intoCycle = (cycle - std::floor(cycle)) / std::max(k.frequency, 1e-6f);  // seconds
            if (k.amplitude > 0 && intoCycle < k.amplitude) {
                const float shut = 0.9f * std::sin(std::numbers::pi_v<float> * intoCycle / k.amplitude);
                d.scale = Vec3(1) - glm::abs(axis()) * shut;
            }
            break;
        }
    }
    return d;
}

}  // namespace engine
