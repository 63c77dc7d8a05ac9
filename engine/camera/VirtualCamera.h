#pragma once
#include <optional>

#include "engine/camera/CameraState.h"
#include "engine/camera/FollowOffsetStage.h"
#include "engine/camera/LensSettings.h"
#include "engine/camera/LookAtStage.h"
#include "engine/camera/PerlinNoiseStage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// One framing of the action. A camera brain drives the real camera from the live virtual
// camera of highest priority. Each frame the brain asks the cameras it shows for their
// state: the body stage places the camera (or its own transform does), the aim stage turns
// it (or its own transform does), and the noise stage shakes the result. Body and aim
// write back into this object's transform, so the transform is where the camera stands
// before noise; a camera not shown is on standby and snaps into place when shown again.
class VirtualCamera : public Component {
public:
    int priority = 10;          // higher wins; ties go to the most recently enabled or changed
    LensSettings lens;
    Ref<SceneObject> follow;    // target of the body stage
    Ref<SceneObject> lookAt;    // target of the aim stage

    FollowOffsetStage& AddFollowOffsetStage();
    FollowOffsetStage* GetFollowOffsetStage() { return body_ ? &*body_ : nullptr; }
    LookAtStage& AddLookAtStage();
    LookAtStage* GetLookAtStage() { return aim_ ? &*aim_ : nullptr; }
    PerlinNoiseStage& AddNoiseStage();
    PerlinNoiseStage* GetNoiseStage() { return noise_ ? &*noise_ : nullptr; }

    // The state computed by the last update.
    const CameraState& State() const { return state_; }
    // Computes this frame's state from `dt` seconds; further calls in the same frame
    // return at once.
    void UpdateState(float dt, int frame);

    // Bumped when the camera is enabled or its priority changes; the newest wins ties.
    unsigned ActivationSerial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VirtualCameraSystem;
    std::optional<FollowOffsetStage> body_;
    std::optional<LookAtStage> aim_;
    std::optional<PerlinNoiseStage> noise_;
    CameraState state_;
    int lastFrame_ = -2;
    unsigned serial_ = 0;
    int seenPriority_ = 0;
};

}  // namespace engine
