/*
 * Turns a noise profile into a position offset and a rotation by summing its octaves at time_,
 * scaled by amplitudeGain.
 */
#include "engine/camera/PerlinNoiseStage.h"

#include "engine/camera/PerlinNoise.h"

namespace engine {

Vec3 PerlinNoiseStage::Sum(const std::vector<NoiseOctave>& octaves, unsigned salt) const {
    Vec3 sum(0);
    if (amplitudeGain == 0) return sum;
    unsigned s = seed_ * 97u + salt;
    for (const NoiseOctave& o : octaves) {
        // Each axis and octave reads its own curve.
        sum.x += o.amplitude.x * PerlinNoise::Noise(time_ * o.frequency.x, s + 1);
        sum.y += o.amplitude.y * PerlinNoise::Noise(time_ * o.frequency.y, s + 2);
        sum.z += o.amplitude.z * PerlinNoise::Noise(time_ * o.frequency.z, s + 3);
        // Moves past the three seeds just used, so the next octave gets fresh ones.
        s += 7;
    }
    return sum * amplitudeGain;
}

Vec3 PerlinNoiseStage::PositionOffset() const { return Sum(profile.position, 0); }

Quat PerlinNoiseStage::RotationOffset() const {
    if (amplitudeGain == 0) return math::Identity();
    // Salt 1000 starts the rotation seeds well apart from those of position, which start at 0.
    return math::Euler(Sum(profile.rotation, 1000));
}

}  // namespace engine
