#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace platform {

// The vertex of everything built on the CPU each frame: particles, lines, blob shadows and
// UI quads. 28 bytes: position, uv, colour as four normalised bytes, then which of its draw's
// textures it samples and how its alpha is shaped (both stamped by the batch when it draws).
struct ColorVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t slot = 0, shape = 0, unused0 = 0, unused1 = 0;

    static std::uint8_t Byte(float c) {
        c = c < 0 ? 0 : (c > 1 ? 1 : c);
        return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
    }
    static ColorVertex Make(const engine::Vec3& p, float u, float v, const engine::Color& c) {
        return {p.x, p.y, p.z, u, v, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), 0, 0, 0, 0};
    }
};

static_assert(sizeof(ColorVertex) == 28);

}  // namespace platform
