#pragma once
#include <string>

#include "game/framework/DisplayVariable.h"
#include "game/framework/FloatVariable.h"

namespace game {

// Shows a float with one or two decimals: 1.5 as 1.5, 2 as 2.0, 0.5 as .5.
class DisplayFloatVariable : public DisplayVariable<FloatVariable> {
protected:
    std::string ShownText(float value) const override;
    std::string LengthText(float value) const override;
};

}  // namespace game
