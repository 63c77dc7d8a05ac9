#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {

// One control point of a spline curve. The curve passes through `position`. A handle is an
// offset from the position (same space as the position) that shapes the cubic Bezier
// segment on that side of the point; a side without a handle gets an automatic tangent from
// the neighbouring points (centripetal Catmull-Rom).
struct CurvePoint {
    Vec3 position{0, 0, 0};
    std::optional<Vec3> inHandle;   // shapes the segment arriving at this point
    std::optional<Vec3> outHandle;  // shapes the segment leaving this point
};

}  // namespace engine
