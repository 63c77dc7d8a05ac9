#pragma once
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/CustomBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

// Sits on the real camera and drives it from the live virtual camera of highest
// priority, once per frame after LateUpdate. When another camera takes over, the brain
// blends position, rotation and lens from what was on screen to the new camera over the
// blend's time; the first camera it ever shows is cut to. A blend interrupted by another
// switch starts the new blend from the picture of that moment.
class CameraBrain : public Component {
public:
    CameraBlend defaultBlend{CameraBlend::Style::EASE_IN_OUT, 2};
    std::vector<CustomBlend> customBlends;  // consulted before defaultBlend
    bool ignoreTimeScale = false;           // blend and damp on real time

    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    float BlendProgress() const;  // 0..1 through the current blend; 1 when not blending
    // What the brain put on the camera this frame.
    const CameraState& Output() const { return output_; }
    // The blend used from one camera to another (either may be null).
    CameraBlend BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    // One frame of the brain; the virtual-camera system calls it.
    void ManualUpdate();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    Ref<VirtualCamera> active_;
    Ref<VirtualCamera> blendSource_;  // a live source camera, or empty: blend from the snapshot
    CameraState from_;
    CameraState output_;
    CameraBlend blend_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool hasOutput_ = false;
};

}  // namespace engine
