#pragma once
#include "engine/core/Math.h"

namespace engine {

// One live particle. Positions and velocities are in the system's simulation space.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};    // units per second
    Color startColor{};
    Color color{};       // this frame's colour
    float startSize = 1;
    float size = 1;      // this frame's size, world units
    float age = 0;       // seconds lived
    float lifetime = 1;  // seconds it lives in all
};

}  // namespace engine
