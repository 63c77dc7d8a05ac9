#pragma once
#include "game/framework/NativeCallback.h"

namespace game {

// Runs its reaction at every disabling; a delayed reaction still runs after the delay.
class DisableCallback : public NativeCallback {
public:
    void OnDisable() override { DoActions(); }
};

}  // namespace game
