#pragma once
#include "game/framework/StateType.h"

namespace game {

// One of the five global states (the authors make one asset per state).
class GlobalStateTypeVariable : public StateType {
public:
    GlobalStateTypeVariable() = default;
};

}  // namespace game
