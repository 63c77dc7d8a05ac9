#pragma once
#include "game/framework/NativeCallback.h"

namespace game {

// Runs its reaction before its first frame update, once per life; a pending delay dies when disabled.
class StartCallback : public NativeCallback {
public:
    void Start() override { DoActions(); }
    void OnDisable() override { StopActions(); }
};

}  // namespace game
