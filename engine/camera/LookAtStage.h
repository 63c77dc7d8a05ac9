#pragma once
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Aim stage of a virtual camera: turns the camera toward its look-at target, with a lag.
class LookAtStage {
public:
    Vec3 trackedObjectOffset{0};  // world units, added to the target's position
    float damping = 0.5f;         // seconds to close 99% of the turn; 0 = locked on

    Quat DesiredRotation(const Vec3& cameraPosition, const Transform& target) const;
    Quat Step(const Vec3& cameraPosition, const Transform& target, const Quat& previous, float dt,
              bool snap) const;
};

}  // namespace engine
