#pragma once
#include <string>

#include "game/framework/RegisterableListVariable.h"

namespace game {

// Texts to pick from.
class StringListVariable : public RegisterableListVariable<std::string> {};

}  // namespace game
