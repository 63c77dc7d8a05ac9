/*
 * Moves, turns and scales the object by random amounts in one pass. The position offset is added
 * to the current position, while rotation and scale replace what was there, so repeated calls add
 * up in position only.
 */
#include "game/feedback/RandomTransform.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
float Spread(float c) {
    // Keeps the range ordered for a negative offset: -2 still draws between -2 and 2.
    const float a = std::fabs(c);
    return engine::Random::Range(-a, a);
}
engine::Vec3 Spread(const engine::Vec3& v) {
    const float x = Spread(v.x);
    const float y = Spread(v.y);
    const float z = Spread(v.z);
    return {x, y, z};
}
}  // namespace

void RandomTransform::Apply() {
    engine::Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + Spread(positionOffsets));
    t.SetLocalRotation(engine::math::Euler(Spread(rotationOffsets)));
    if (uniformScale) {
        t.SetLocalScale(engine::Vec3(engine::Random::Range(minScale, maxScale)));
    } else {
        const float x = engine::Random::Range(minScaleVec.x, maxScaleVec.x);
        const float y = engine::Random::Range(minScaleVec.y, maxScaleVec.y);
        const float z = engine::Random::Range(minScaleVec.z, maxScaleVec.z);
        t.SetLocalScale({x, y, z});
    }
}

}  // namespace game
