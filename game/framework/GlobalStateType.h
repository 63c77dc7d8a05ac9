#pragma once
#include <cstdint>

namespace game {

// Names the five global states for GlobalStateVariable::Is.
enum class GlobalStateType : std::int32_t {
    MENU = 0,
    IN_GAME = 1,
    SUBLEVEL_TRANSITION = 2,
    FINISH = 3,
    GAME_OVER = 4,
};

}  // namespace game
