#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One layer of camera noise: per axis, how fast (cycles per second) and how far.
struct NoiseOctave {
    Vec3 frequency{1};
    Vec3 amplitude{0};  // world units for position, degrees for rotation (x pitch, y yaw, z roll)
};

// The shape of a camera's shake: a few octaves for position and for rotation, summed.
struct NoiseProfile {
    std::vector<NoiseOctave> position;
    std::vector<NoiseOctave> rotation;

    // A loose hand-held wobble: slow sway with a little fast jitter.
    static NoiseProfile Handheld() {
        NoiseProfile p;
        p.position = {{{0.35f, 0.4f, 0.3f}, {0.06f, 0.05f, 0.04f}}, {{1.7f, 1.9f, 1.5f}, {0.015f, 0.015f, 0.01f}}};
        p.rotation = {{{0.3f, 0.25f, 0.2f}, {0.8f, 0.9f, 0.3f}}, {{2.1f, 1.8f, 1.3f}, {0.2f, 0.2f, 0.1f}}};
        return p;
    }
};

}  // namespace engine
