#pragma once
#include "engine/core/Asset.h"

namespace game {

// A state, as a data asset of its own: only its identity matters.
class StateType : public engine::Asset {
protected:
    StateType() = default;
};

}  // namespace game
