/*
 * Picks the best virtual camera each frame, computes its state and writes position, rotation and
 * lens to the owner's transform and camera. A change of best camera starts a cut or a timed blend,
 * which mixes the new camera's state with a live source or a stored snapshot. Enabling adds the
 * brain to the virtual-camera system, and disabling removes it.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

float CameraBrain::BlendProgress() const {
    if (!blending_ || blend_.time <= 0) return 1;
    return math::Clamp01(blendElapsed_ / blend_.time);
}

CameraBlend CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    const CustomBlend* best = nullptr;
    int bestScore = -1;
    for (const CustomBlend& c : customBlends) {
        // A reference to a destroyed camera does not count as an empty side, so its entry does not
        // turn into a wildcard.
        bool anyFrom = c.from.IsDestroyed() ? false : !c.from;
        bool anyTo = c.to.IsDestroyed() ? false : !c.to;
        if (!anyFrom && c.from.Get() != from) continue;
        if (!anyTo && c.to.Get() != to) continue;
        // Both sides given score 3, from alone 2, to alone 1, neither 0. The strict comparison
        // below lets the earliest entry win a tie.
        int score = (anyFrom ? 0 : 2) + (anyTo ? 0 : 1);
        if (score > bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    return best ? best->blend : defaultBlend;
}

void CameraBrain::ManualUpdate() {
    const Time& time = GetWorld().GetTime();
    float dt = ignoreTimeScale ? time.UnscaledDeltaTime() : time.DeltaTime();
    int frame = time.FrameCount();

    VirtualCamera* best = GetWorld().System<VirtualCameraSystem>().Best();
    VirtualCamera* previous = active_.Get();
    if (best != previous && best) {
        CameraBlend b = BlendBetween(previous, best);
        if (!hasOutput_ || b.style == CameraBlend::Style::CUT || b.time <= 0) {
            blending_ = false;
        } else {
            // From a steady camera the blend follows it live; from the middle of a blend,
            // or from a camera that is gone, it starts from the last picture.
            blendSource_ = (!blending_ && previous) ? Ref<VirtualCamera>(previous) : Ref<VirtualCamera>();
            // Must be taken before output_ is overwritten below, while it still holds the last
            // picture.
            from_ = output_;
            blend_ = b;
            blendElapsed_ = 0;
            blending_ = true;
        }
    }
    active_ = Ref<VirtualCamera>(best);
    if (!best) return;  // nothing live: the camera stays where it was

    best->UpdateState(dt, frame);
    output_ = best->State();
    if (blending_) {
        if (VirtualCamera* src = blendSource_.Get(); src && src->IsActiveAndEnabled()) {
            // Once the source is disabled or gone, from_ keeps its last state and the blend goes
            // on from there.
            src->UpdateState(dt, frame);
            from_ = src->State();
        }
        blendElapsed_ += dt;
        if (blendElapsed_ >= blend_.time) {
            blending_ = false;
            blendSource_.Reset();
        } else {
            // With EASE_IN_OUT over 2 s, 0.5 s elapsed is progress 0.25 and weight 0.0625 * 2.5,
            // about 0.16.
            output_ = CameraState::Lerp(from_, output_, blend_.Weight(blendElapsed_ / blend_.time));
        }
    }
    hasOutput_ = true;
    Apply();
}

void CameraBrain::Apply() {
    GetTransform().SetPositionAndRotation(output_.position, output_.rotation);
    if (Camera* cam = Owner().GetComponent<Camera>()) {
        cam->fieldOfView = output_.lens.fieldOfView;
        cam->nearClipPlane = output_.lens.nearClipPlane;
        cam->farClipPlane = output_.lens.farClipPlane;
    }
}

void CameraBrain::OnEnable() { GetWorld().System<VirtualCameraSystem>().Add(*this); }
void CameraBrain::OnDisable() { GetWorld().System<VirtualCameraSystem>().Remove(*this); }

}  // namespace engine
