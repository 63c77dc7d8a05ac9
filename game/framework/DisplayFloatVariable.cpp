/*
 * Formats a float for its label; toAdd enters the shown text only, so the font size follows the
 * bare value.
 */
#include "game/framework/DisplayFloatVariable.h"

#include "game/framework/NumberText.h"

namespace game {

std::string DisplayFloatVariable::ShownText(float value) const {
    return NumberText::OneOrTwoDecimals(value + static_cast<float>(toAdd));
}

std::string DisplayFloatVariable::LengthText(float value) const { return NumberText::General(value); }

}  // namespace game
