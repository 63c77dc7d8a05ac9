/*
 * Compares the screen class with the last one seen on every update and fires onChange only when
 * they differ.
 */
#include "game/camera/ScreenClassWatcher.h"

#include "game/camera/ScalerDataUtils.h"

namespace game {

void ScreenClassWatcher::Start() { current_ = ScalerDataUtils::GetCurrentScalerType(); }

void ScreenClassWatcher::Update() {
    const CanvasScalerType now = ScalerDataUtils::GetCurrentScalerType();
    if (now == current_) return;
    // Stored before the call, so listeners that read Current() get the new class.
    current_ = now;
    onChange.Invoke();
}

}  // namespace game
