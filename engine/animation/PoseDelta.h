#pragma once
#include "engine/core/Math.h"

namespace engine {

// What a clip does to a transform's rest pose: moved by offset, turned by rotation
// (after the rest rotation), scaled by scale component-wise.
struct PoseDelta {
    Vec3 offset{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

}  // namespace engine
