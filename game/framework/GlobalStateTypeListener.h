#pragma once
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/StateCallbacks.h"
#include "game/framework/StateTypeListener.h"

namespace game {

// Reacts to the global game state entering or leaving given states.
using GlobalStateTypeListener = StateTypeListener<GlobalStateVariable, GlobalStateTypeVariable, GlobalStateCallbacks>;

}  // namespace game
