#pragma once
#include <cstdint>

#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

// An observable 32-bit signed integer: current level, coin counts, positions, list indices.
class IntVariable : public SimpleRegisterableAsset<int> {
public:
    // Value = Value + x through the setter; wraps around on overflow.
    void Add(int x) {
        // Unsigned arithmetic wraps by definition; signed overflow would not be defined.
        SetValue(static_cast<int>(static_cast<std::uint32_t>(Value()) + static_cast<std::uint32_t>(x)));
    }
};

}  // namespace game
