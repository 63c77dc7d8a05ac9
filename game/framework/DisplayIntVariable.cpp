#include "game/framework/DisplayIntVariable.h"

#include <cstdint>

namespace game {

std::string DisplayIntVariable::ShownText(int value) const {
    // Added in 64 bits: the last level number shows one more, not a wrapped negative.
    return std::to_string(static_cast<std::int64_t>(value) + static_cast<std::int64_t>(toAdd));
}

std::string DisplayIntVariable::LengthText(int value) const { return std::to_string(value); }

}  // namespace game
