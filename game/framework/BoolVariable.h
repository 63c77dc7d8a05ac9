#pragma once
#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

// An observable flag: the sound and vibration switches, the player's state flags.
class BoolVariable : public SimpleRegisterableAsset<bool> {
public:
    // Value = not Value through the setter.
    void Invert() { SetValue(!Value()); }
};

}  // namespace game
