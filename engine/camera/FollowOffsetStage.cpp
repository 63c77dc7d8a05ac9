#include "engine/camera/FollowOffsetStage.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// The part of a gap closed in dt with a damping time: 99% of it after `time` seconds.
float DampFactor(float time, float dt) {
    if (time <= 0) return 1;
    constexpr float kLn100 = 4.60517f;
    return 1.0f - std::exp(-kLn100 / time * dt);
}

}  // namespace

Quat FollowOffsetStage::BindingFrame(const Transform& target) const {
    switch (bindingMode) {
        case BindingMode::WORLD_SPACE: return math::Identity();
        case BindingMode::LOCK_TO_TARGET: return target.Rotation();
        case BindingMode::LOCK_TO_TARGET_WITH_WORLD_UP: {
            Vec3 f = target.Forward();
            return math::LookRotation(Vec3(f.x, 0, f.z));  // identity when looking straight up or down
        }
    }
    return math::Identity();
}

Vec3 FollowOffsetStage::DesiredPosition(const Transform& target) const {
    return target.Position() + BindingFrame(target) * followOffset;
}

Vec3 FollowOffsetStage::Step(const Transform& target, const Vec3& previous, float dt, bool snap) const {
    Vec3 desired = DesiredPosition(target);
    if (snap) return desired;
    Quat frame = BindingFrame(target);
    Vec3 gap = glm::inverse(frame) * (desired - previous);
    gap.x *= DampFactor(damping.x, dt);
    gap.y *= DampFactor(damping.y, dt);
    gap.z *= DampFactor(damping.z, dt);
    return previous + frame * gap;
}

}  // namespace engine
