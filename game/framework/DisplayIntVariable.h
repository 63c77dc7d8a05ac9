#pragma once
#include <string>

#include "game/framework/DisplayVariable.h"
#include "game/framework/IntVariable.h"

namespace game {

// Shows an integer in decimal: the coin count, the level number.
class DisplayIntVariable : public DisplayVariable<IntVariable> {
protected:
    std::string ShownText(int value) const override;
    std::string LengthText(int value) const override;
};

}  // namespace game
