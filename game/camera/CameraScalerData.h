#pragma once
#include "engine/core/Math.h"

namespace game {

// What a virtual camera shows on one screen class.
struct CameraScalerData {
    bool useFov = true;                     // set the field of view
    bool usePosition = true;                // set the follow offset
    float fov = 0;                          // degrees
    engine::Vec3 offsetPosition{0, 0, 0};  // follow offset, world units
};

}  // namespace game
