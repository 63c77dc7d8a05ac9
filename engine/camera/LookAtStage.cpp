/*
 * Aims the camera from its position at the offset target, turning only part of the way each step
 * unless snapped or undamped.
 */
#include "engine/camera/LookAtStage.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Quat LookAtStage::DesiredRotation(const Vec3& cameraPosition, const Transform& target) const {
    return math::LookRotation(target.Position() + trackedObjectOffset - cameraPosition);
}

Quat LookAtStage::Step(const Vec3& cameraPosition, const Transform& target, const Quat& previous, float dt,
                       bool snap) const {
    Quat desired = DesiredRotation(cameraPosition, target);
    if (snap || damping <= 0) return desired;
    constexpr float kLn100 = 4.60517f;
    // With damping 0.5, a dt of 0.25 closes 90% of the turn and 0.5 closes 99%.
    return math::Slerp(previous, desired, 1.0f - std::exp(-kLn100 / damping * dt));
}

}  // namespace engine
