#pragma once
#include "engine/core/CallbackList.h"

namespace game {

// The inspector-bound event with one integer argument.
using IntEvent = engine::Event<int>;

}  // namespace game
