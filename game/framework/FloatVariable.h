#pragma once
#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

// An observable 32-bit float: weights, speeds, progress ratios, shared delays.
class FloatVariable : public SimpleRegisterableAsset<float> {};

}  // namespace game
