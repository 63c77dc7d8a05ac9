#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box given by its centre and half sizes.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const {
        Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
};

}  // namespace engine
