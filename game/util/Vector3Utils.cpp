/*
 * Stateless vector arithmetic, apart from RandomVector, which advances the shared generator by
 * three draws.
 */
#include "game/util/Vector3Utils.h"

#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/Random.h"

namespace game {

float Vector3Utils::Distance(engine::Vec3 a, engine::Vec3 b) { return glm::distance(a, b); }

float Vector3Utils::Distance(engine::Vec2 a, engine::Vec2 b) { return glm::distance(a, b); }

engine::Vec3 Vector3Utils::IntersectionVectorPlane(engine::Vec3 origin, engine::Vec3 direction,
                                                   engine::Vec3 planeNormal, engine::Vec3 planePoint) {
    // Dot product of direction and normal; neither needs unit length, because a longer vector
    // scales t to match.
    const float denominator =
        (direction.x * planeNormal.x + direction.y * planeNormal.y) + direction.z * planeNormal.z;
    if (denominator == 0.0f) throw engine::Error("No point found, vector is parallel to plane");
    // Solves normal . (origin + direction * t - planePoint) = 0 for t. From (0, 10, 0) along (0,
    // -2, 0) to the plane y = 0 with normal (0, 1, 0): -10 / -2 gives t = 5 and the point (0, 0,
    // 0).
    const float t = (planeNormal.x * (planePoint.x - origin.x) + planeNormal.y * (planePoint.y - origin.y) +
                     planeNormal.z * (planePoint.z - origin.z)) /
                    denominator;
    return {origin.x + direction.x * t, origin.y + direction.y * t, origin.z + direction.z * t};
}

engine::Vec3 Vector3Utils::ToAbs(engine::Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

engine::Vec3 Vector3Utils::RandomVector(float min, float max) {
    const float x = engine::Random::Range(min, max);
    const float y = engine::Random::Range(min, max);
    const float z = engine::Random::Range(min, max);
    return {x, y, z};
}

engine::Vec3 Vector3Utils::Left(engine::Vec3 v, engine::Vec3 up) {
    // The argument order decides the side. The result has unit length only when v and up are
    // perpendicular: at 30 degrees apart it is 0.5, and parallel vectors give zero.
    return glm::cross(engine::math::Normalized(v), engine::math::Normalized(up));
}

engine::Vec3 Vector3Utils::Right(engine::Vec3 v, engine::Vec3 up) { return -Left(v, up); }

}  // namespace game
