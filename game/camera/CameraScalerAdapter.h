#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class FollowOffsetStage;
class VirtualCamera;
}  // namespace engine

namespace game {

class CameraScalerDataVariable;

// Sits on a virtual camera and eases its field of view and follow offset to the values
// for the current screen class, before the first frame and on request.
class CameraScalerAdapter : public engine::Component {
public:
    CameraScalerDataVariable* data = nullptr;

    // Eases to the current class's values over 0.15 s (InCirc, scaled time).
    void UpdateValues();

    engine::VirtualCamera* VirtualCamera() const { return virtualCamera_.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::VirtualCamera> virtualCamera_;
    // Lives inside the virtual camera: valid while virtualCamera_ reads alive.
    engine::FollowOffsetStage* followOffsetStage_ = nullptr;
    engine::Tween fovTween_;
    engine::Tween positionTween_;
};

}  // namespace game
