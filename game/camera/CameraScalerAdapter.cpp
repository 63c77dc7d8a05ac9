/*
 * Eases a virtual camera's field of view and follow offset to the values listed for the current
 * screen type. Start looks up the camera and its offset stage, then calls UpdateValues, which may
 * be called again to move to new values. Each property has its own tween handle, so one can be
 * replaced without disturbing the other.
 */
#include "game/camera/CameraScalerAdapter.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/camera/CameraScalerDataVariable.h"
#include "game/camera/ScalerDataUtils.h"
#include "game/util/TweenUtils.h"

namespace game {

namespace {
constexpr float kTweenTime = 0.15f;  // seconds
}

void CameraScalerAdapter::Start() {
    virtualCamera_ = Owner().GetComponent<engine::VirtualCamera>();
    followOffsetStage_ = virtualCamera_ ? virtualCamera_->GetFollowOffsetStage() : nullptr;
    UpdateValues();
}

void CameraScalerAdapter::OnDestroy() {
    // The tweens write through plain pointers, so they are stopped along with this component.
    TweenUtils::KillTween(fovTween_);
    TweenUtils::KillTween(positionTween_);
}

void CameraScalerAdapter::UpdateValues() {
    engine::VirtualCamera* vCam = virtualCamera_.Get();
    // virtualCamera_ is filled in by Start, so a call needs Start to have run first.
    if (!vCam) throw engine::Error("No virtual camera found on " + Owner().Name() + ".");
    if (!data) throw engine::Error("No camera scaler data on " + Owner().Name() + ".");
    auto it = data->Value().find(ScalerDataUtils::GetCurrentScalerType());
    if (it == data->Value().end()) throw engine::Error("No value for the current screen in " + data->Name() + ".");
    const CameraScalerData& values = it->second;

    engine::TweenService& tweens = GetWorld().Tweens();
    if (values.useFov) {
        // Two live tweens would both write fieldOfView, so the earlier one ends before its
        // successor is made.
        TweenUtils::KillTween(fovTween_);
        fovTween_ = tweens
                        .To([vCam] { return vCam->lens.fieldOfView; },
                            [vCam](float fov) { vCam->lens.fieldOfView = fov; }, values.fov, kTweenTime)
                        .SetEase(engine::Ease::InCirc)
                        .SetLink(*vCam);
    }
    if (values.usePosition) {
        // The stage is required only when the values move the camera; one without it can still be
        // scaled by field of view.
        if (!followOffsetStage_) throw engine::Error("No follow offset stage on " + Owner().Name() + ".");
        engine::FollowOffsetStage* body = followOffsetStage_;
        TweenUtils::KillTween(positionTween_);
        positionTween_ = tweens
                             .To([body] { return body->followOffset; },
                                 [body](engine::Vec3 offset) { body->followOffset = offset; },
                                 values.offsetPosition, kTweenTime)
                             .SetEase(engine::Ease::InCirc)
                             .SetLink(*vCam);
    }
}

}  // namespace game
