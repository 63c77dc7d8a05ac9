#pragma once
#include "engine/core/Math.h"
#include "game/framework/RegisterableListVariable.h"

namespace game {

// A palette chosen by the authors; colours compare by all four components exactly.
class ColorListVariable : public RegisterableListVariable<engine::Color> {};

}  // namespace game
