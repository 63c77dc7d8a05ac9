#pragma once
#include "engine/camera/NoiseProfile.h"
#include "engine/core/Math.h"

namespace engine {

// Noise stage of a virtual camera: a shake added on top of the body and aim, in the
// camera's own axes. With amplitudeGain 0 it adds nothing at all.
class PerlinNoiseStage {
public:
    NoiseProfile profile = NoiseProfile::Handheld();
    float amplitudeGain = 1;  // multiplier of every amplitude of the profile
    float frequencyGain = 1;  // multiplier of every frequency of the profile

    // Moves the noise clock on by `dt` seconds (times frequencyGain).
    void Advance(float dt) { time_ += dt * frequencyGain; }
    Vec3 PositionOffset() const;  // camera axes, world units
    Quat RotationOffset() const;  // after the camera's rotation
    void SetSeed(unsigned seed) { seed_ = seed; }

private:
    Vec3 Sum(const std::vector<NoiseOctave>& octaves, unsigned salt) const;

    float time_ = 0;
    unsigned seed_ = 0;
};

}  // namespace engine
