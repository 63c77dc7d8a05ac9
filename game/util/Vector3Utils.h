#pragma once
#include "engine/core/Math.h"

namespace game {

// Vector helpers. Cross products are the usual ones in the engine's left-handed space, so
// with forward (0, 0, 1) and up (0, 1, 0), Left is (-1, 0, 0) and Right is (1, 0, 0).
class Vector3Utils {
public:
    Vector3Utils() = delete;

    static float Distance(engine::Vec3 a, engine::Vec3 b);
    static float Distance(engine::Vec2 a, engine::Vec2 b);
    // Where the infinite line through origin along direction meets the plane; the point may
    // lie behind the origin. A direction exactly parallel to the plane raises "No point
    // found, vector is parallel to plane" (no tolerance: nearly parallel gives a far point).
    static engine::Vec3 IntersectionVectorPlane(engine::Vec3 origin, engine::Vec3 direction,
                                                engine::Vec3 planeNormal, engine::Vec3 planePoint);
    static engine::Vec3 ToAbs(engine::Vec3 v);
    // Each coordinate a uniform draw in [min, max] from the shared generator, x then y then z.
    static engine::Vec3 RandomVector(float min, float max);
    // cross(normalised v, normalised up); vectors shorter than 1e-5 normalise to zero.
    static engine::Vec3 Left(engine::Vec3 v, engine::Vec3 up);
    static engine::Vec3 Right(engine::Vec3 v, engine::Vec3 up);
};

}  // namespace game
