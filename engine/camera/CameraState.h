#pragma once
#include "engine/camera/LensSettings.h"
#include "engine/core/Math.h"

namespace engine {

// Where a camera is, where it looks and its lens, as computed for one frame.
struct CameraState {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    LensSettings lens;

    // Position and lens linearly, rotation by the shorter arc; t in 0..1.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

inline CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = math::Lerp(a.position, b.position, t);
    s.rotation = math::Slerp(a.rotation, b.rotation, t);
    s.lens.fieldOfView = math::Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
    s.lens.nearClipPlane = math::Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
    s.lens.farClipPlane = math::Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
    return s;
}

}  // namespace engine
