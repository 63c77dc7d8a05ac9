#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Varies a placed object (a rock, a tree) at start-up: a random nudge of its local position,
// a random local rotation and a random scale.
class RandomTransform : public engine::Component {
public:
    engine::Vec3 positionOffsets{0};  // each axis moves by up to this much either way (>= 0)
    engine::Vec3 rotationOffsets{0};  // degrees: each Euler angle drawn in [-this, this] (>= 0)
    bool uniformScale = true;
    float minScale = 1;               // uniform scale range
    float maxScale = 1;
    engine::Vec3 minScaleVec{1};      // per-axis scale range, when not uniform
    engine::Vec3 maxScaleVec{1};

    // Draws position x, y, z, then rotation x, y, z, then the scale (one draw, or x, y, z).
    void Apply();

    void Start() override { Apply(); }
};

}  // namespace game
