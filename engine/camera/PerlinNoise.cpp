#include "engine/camera/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A gradient in -1..1 for each lattice point, from an integer hash.
float Gradient(std::int32_t i, unsigned seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float PerlinNoise::Noise(float x, unsigned seed) {
    float fl = std::floor(x);
    auto i = static_cast<std::int32_t>(fl);
    float f = x - fl;
    float a = Gradient(i, seed) * f;
    float b = Gradient(i + 1, seed) * (f - 1);
    // Each side's contribution is at most 0.5 in size; doubling spans -1..1.
    return 2.0f * (a + (b - a) * Fade(f));
}

}  // namespace engine
