#pragma once
#include "engine/core/Math.h"

namespace game {

// Where a computer racer stands at the start of a race.
struct PositionData {
    engine::Vec3 position{0};
    engine::Quat rotation{1, 0, 0, 0};
};

}  // namespace game
