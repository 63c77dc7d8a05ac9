#include "game/framework/FramerateController.h"

#include "engine/core/World.h"

namespace game {

void FramerateController::Start() {
    engine::Time& time = GetWorld().GetTime();
    time.SetTargetFrameRate(kTargetFrameRate);
    time.SetVSyncCount(0);  // a sync interval would cap the rate at the display's
}

void FramerateController::Update() { GetWorld().GetTime().SetTargetFrameRate(kTargetFrameRate); }

}  // namespace game
