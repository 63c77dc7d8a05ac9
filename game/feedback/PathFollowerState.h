#pragma once
#include <cstdint>

namespace game {

enum class PathFollowerState : std::int32_t {
    IDLE = 0,     // pausing at a control point
    MOVING = 1,
    STOPPED = 2,  // stopped by Stop
};

}  // namespace game
