/*
 * Turns uniform float draws into a coin flip or a point on a quad.
 */
#include "game/util/RandomUtils.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game {

bool RandomUtils::Two() { return engine::Random::Range(0.0f, 1.0f) < 0.5f; }

engine::Vec3 RandomUtils::RandomPositionOnQuad(const engine::Transform& quad) {
    const engine::Vec3 scale = quad.LossyScale();
    const engine::Vec3 position = quad.Position();
    const float x = position.x + engine::Random::Range(-0.5f * scale.x, 0.5f * scale.x);
    // The quad's scale.y spans world Z: scale (4, 2, 1) at the origin gives x within 2 and z
    // within 1 of zero.
    const float z = position.z + engine::Random::Range(-0.5f * scale.y, 0.5f * scale.y);
    return {x, position.y, z};
}

}  // namespace game
