/*
 * Builds a camera's state once per frame by passing position and rotation through the optional
 * stages in order. Aim works from the position the body has just produced. Noise goes only into
 * the state, not the transform, so the shake does not leak into the next frame's starting pose.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

FollowOffsetStage& VirtualCamera::AddFollowOffsetStage() {
    if (!body_) body_.emplace();
    return *body_;
}

LookAtStage& VirtualCamera::AddLookAtStage() {
    if (!aim_) aim_.emplace();
    return *aim_;
}

PerlinNoiseStage& VirtualCamera::AddNoiseStage() {
    if (!noise_) {
        noise_.emplace();
        noise_->SetSeed(static_cast<unsigned>(InstanceId()));  // cameras shake apart
    }
    return *noise_;
}

void VirtualCamera::UpdateState(float dt, int frame) {
    if (frame == lastFrame_) return;
    // After an update in frame 7, frame 8 continues smoothly but frame 10 snaps.
    bool snap = lastFrame_ != frame - 1;
    lastFrame_ = frame;

    Transform& t = GetTransform();
    Vec3 position = t.Position();
    Quat rotation = t.Rotation();
    if (body_ && follow) position = body_->Step(follow->GetTransform(), position, dt, snap);
    if (aim_ && lookAt) rotation = aim_->Step(position, lookAt->GetTransform(), rotation, dt, snap);
    t.SetPositionAndRotation(position, rotation);

    state_.lens = lens;
    state_.position = position;
    state_.rotation = rotation;
    if (noise_) {
        noise_->Advance(dt);
        // The offset is in camera axes, so the rotation before noise turns it into world axes.
        state_.position += rotation * noise_->PositionOffset();
        state_.rotation = rotation * noise_->RotationOffset();
    }
}

void VirtualCamera::OnEnable() {
    // -1 would not do: frame 0 would then pass for a continuation.
    lastFrame_ = -2;  // coming back from disabled: snap
    GetWorld().System<VirtualCameraSystem>().Add(*this);
}

void VirtualCamera::OnDisable() { GetWorld().System<VirtualCameraSystem>().Remove(*this); }

}  // namespace engine
