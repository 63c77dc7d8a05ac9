#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The one shared uniform generator every gameplay draw uses. Float draws include both ends,
// integer draws exclude the upper end. Seed it in tests for repeatable runs.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static float Value();                       // [0, 1]
    static float Range(float min, float max);   // [min, max]
    static int Range(int min, int max);         // [min, max); min when max <= min
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
    static Quat RotationUniform();
};

}  // namespace engine
