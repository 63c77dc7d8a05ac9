#include "engine/animation/TrackSampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/AnimationClip.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float Smooth(float t) {
    t = math::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// Turning by `degrees` about a unit axis (none for a zero axis).
Quat Turn(float degrees, const Vec3& unitAxis) {
    if (unitAxis == Vec3(0)) return math::Identity();
    return glm::angleAxis(glm::radians(degrees), unitAxis);
}

// The motions whose sample is one function of `frequency * time`: without a frequency
// they hold one pose.
bool HeldWithoutFrequency(ClipMotion motion) {
    switch (motion) {
        case ClipMotion::BOB:
        case ClipMotion::SQUASH_STRETCH:
        case ClipMotion::SPIN:
        case ClipMotion::WAVE:
        case ClipMotion::BLINK: return true;
        case ClipMotion::SCALE_IN:
        case ClipMotion::SCALE_OUT:
        case ClipMotion::PUNCH_SCALE: return false;
    }
    return false;
}

}  // namespace

TrackSampler::TrackSampler(const AnimationClip& clip, const ClipTrack& track)
    : motion_(track.motion),
      part_(MovedPart(track.motion)),
      loop_(clip.loop),
      length_(clip.length),
      amplitude_(track.amplitude),
      frequency_(track.frequency),
      phase_(track.phase),
      unitAxis_(math::Normalized(track.axis)),
      alongAxis_(glm::abs(unitAxis_)) {
    if (frequency_ == 0 && HeldWithoutFrequency(motion_)) {
        held_ = Evaluate(0);
        constant_ = true;
    }
}

inline float TrackSampler::Wave(float time) const { return std::sin(kTwoPi * (frequency_ * time + phase_)); }
inline Quat TrackSampler::SpinTurn(float time) const { return Turn(360.0f * (frequency_ * time + phase_), unitAxis_); }
inline Quat TrackSampler::WaveTurn(float time) const { return Turn(amplitude_ * Wave(time), unitAxis_); }

void TrackSampler::ComposeFull(float time, Vec3& position, Quat& rotation, Vec3& scale) const {
    if (constant_) {
        switch (part_) {
            case PosePart::OFFSET: position += held_.offset; break;
            case PosePart::ROTATION: rotation = rotation * held_.rotation; break;
            case PosePart::SCALE: scale *= held_.scale; break;
        }
        return;
    }
    // The two motions of nearly every track, which need no more than their part.
    switch (motion_) {
        case ClipMotion::BOB: position += BobOffset(time); return;
        case ClipMotion::SPIN: rotation = rotation * SpinTurn(time); return;
        case ClipMotion::WAVE: rotation = rotation * WaveTurn(time); return;
        default:
            break;
    }
    const PoseDelta d = Evaluate(time);
    switch (part_) {
        case PosePart::OFFSET: position += d.offset; break;
        case PosePart::ROTATION: rotation = rotation * d.rotation; break;
        case PosePart::SCALE: scale *= d.scale; break;
    }
}

PoseDelta TrackSampler::Evaluate(float time) const {
    PoseDelta d;
    // Progress through one play, for the motions that run once over the clip's length;
    // like the sine, worked out only by the motions that need it.
    auto progress = [&] {
        if (!(length_ > 0)) return 1.0f;
        const float plays = time / length_;
        return loop_ ? plays - std::floor(plays) : math::Clamp01(plays);
    };
    switch (motion_) {
        case ClipMotion::BOB:
            d.offset = BobOffset(time);
            break;
        case ClipMotion::SQUASH_STRETCH: {
            const float s = amplitude_ * Wave(time);
            d.scale = Vec3(1) + alongAxis_ * s - (Vec3(1) - alongAxis_) * (0.5f * s);
            break;
        }
        case ClipMotion::SPIN:
            d.rotation = SpinTurn(time);
            break;
        case ClipMotion::WAVE:
            d.rotation = WaveTurn(time);
            break;
        case ClipMotion::SCALE_IN:
            d.scale = Vec3(Smooth(progress()));
            break;
        case ClipMotion::SCALE_OUT:
            d.scale = Vec3(1.0f - Smooth(progress()));
            break;
        case ClipMotion::PUNCH_SCALE:
            d.scale = Vec3(1.0f + amplitude_ * std::sin(std::numbers::pi_v<float> * progress()));
            break;
        case ClipMotion::BLINK: {
            const float cycle = frequency_ * time + phase_;
            const float intoCycle = (cycle - std::floor(cycle)) / std::max(frequency_, 1e-6f);  // seconds
            if (amplitude_ > 0 && intoCycle < amplitude_) {
                const float shut = 0.9f * std::sin(std::numbers::pi_v<float> * intoCycle / amplitude_);
                d.scale = Vec3(1) - alongAxis_ * shut;
            }
            break;
        }
    }
    return d;
}

}  // namespace engine
