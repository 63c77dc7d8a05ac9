#pragma once
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Body stage of a virtual camera: keeps the camera at a fixed offset from its follow
// target, expressed in a frame bound to the target, with a lag per axis.
class FollowOffsetStage {
public:
    enum class BindingMode {
        WORLD_SPACE,                   // offset in world axes
        LOCK_TO_TARGET_WITH_WORLD_UP,  // offset turns with the target's heading only
        LOCK_TO_TARGET,                // offset turns with the target's whole rotation
    };

    Vec3 followOffset{0, 0, -10};  // world units, in the binding frame (x right, y up, z forward)
    Vec3 damping{1, 1, 1};         // seconds to close 99% of a gap, per binding-frame axis; 0 = rigid
    BindingMode bindingMode = BindingMode::LOCK_TO_TARGET_WITH_WORLD_UP;

    Quat BindingFrame(const Transform& target) const;
    Vec3 DesiredPosition(const Transform& target) const;
    // The camera's position this step: from `previous` toward the desired position, damped
    // over `dt` seconds; `snap` goes straight there (first frame, or after standing by).
    Vec3 Step(const Transform& target, const Vec3& previous, float dt, bool snap) const;
};

}  // namespace engine
