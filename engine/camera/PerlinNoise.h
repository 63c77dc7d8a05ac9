#pragma once

namespace engine {

// Smooth gradient noise. Values stay within -1..1, are 0 at whole numbers, and change
// smoothly in between; each seed gives another, unrelated curve.
class PerlinNoise {
public:
    static float Noise(float x, unsigned seed = 0);
};

}  // namespace engine
