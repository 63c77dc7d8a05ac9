#pragma once
#include "game/framework/NativeCallback.h"

namespace game {

// Runs its reaction at every enabling; a pending delay dies when disabled.
class EnableCallback : public NativeCallback {
public:
    void OnEnable() override { DoActions(); }
    void OnDisable() override { StopActions(); }
};

}  // namespace game
