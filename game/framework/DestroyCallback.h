#pragma once
#include "game/framework/NativeCallback.h"

namespace game {

// Runs its reaction when destroyed; a delayed reaction still runs after the object is gone.
class DestroyCallback : public NativeCallback {
public:
    void OnDestroy() override { DoActions(); }
};

}  // namespace game
