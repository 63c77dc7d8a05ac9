/*
 * Finds the canvas scaler at start and schedules a single UpdateValues, which copies the number
 * for the current screen class into it. Later changes of class need another call from outside.
 */
#include "game/camera/CanvasScalerAdapter.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasScaler.h"
#include "game/camera/CanvasScalerDataVariable.h"
#include "game/util/TweenUtils.h"

namespace game {

namespace {
constexpr float kUpdateDelay = 0.2f;  // seconds of real time
}

void CanvasScalerAdapter::Start() {
    canvasScaler_ = Owner().GetComponent<engine::CanvasScaler>();
    TweenUtils::KillTween(pendingUpdate_);
    pendingUpdate_ = GetWorld().Tweens().DelayedCall(kUpdateDelay, [this] { UpdateValues(); }, true).SetLink(*this);
}

// The delayed call captures this component, so it must not outlive it.
void CanvasScalerAdapter::OnDestroy() { TweenUtils::KillTween(pendingUpdate_); }

// Relies on the scaler found in Start; a call before that throws as if the canvas had none.
void CanvasScalerAdapter::UpdateValues() {
    engine::CanvasScaler* scaler = canvasScaler_.Get();
    if (!scaler) throw engine::Error("No canvas scaler found on " + Owner().Name() + ".");
    if (!data) throw engine::Error("No canvas scaler data on " + Owner().Name() + ".");
    scaler->matchWidthOrHeight = data->GetCurrentValue();
}

}  // namespace game
