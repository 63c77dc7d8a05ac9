/*
 * Stateless rotation helpers over the engine's math functions and glm.
 */
#include "game/util/QuaternionExtensions.h"

namespace game {

engine::Quat QuaternionExtensions::LookRotation(engine::Vec3 to) {
    // Tested first, since a zero vector has no direction to build a rotation from.
    if (engine::math::Equal(to, engine::Vec3(0))) return engine::math::Identity();
    return engine::math::LookRotation(to, engine::math::Up());
}

engine::Quat QuaternionExtensions::Substract(engine::Quat a, engine::Quat b) { return a * glm::inverse(b); }

}  // namespace game
