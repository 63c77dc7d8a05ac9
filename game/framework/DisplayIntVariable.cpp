#include "game/framework/DisplayIntVariable.h"

#include <cstdint>

namespace game {

std::string DisplayIntVariable::ShownText(int value) const {
    // Wraps like IntVariable::Add instead of overflowing.
    const auto shown = static_cast<int>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(toAdd));
    return std::to_string(shown);
}

std::string DisplayIntVariable::LengthText(int value) const { return std::to_string(value); }

}  // namespace game
