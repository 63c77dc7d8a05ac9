/*
 * Position presets go through PositionShake and zoom presets through FovPunch. Both settle the
 * resting value first, then chain tween steps that end at that rest plus an offset, and keep the
 * sequence handle. While the handle is active, the next effect on that channel reuses the stored
 * rest instead of reading the camera again. Each step computes its end value when it is created,
 * so the rest must be settled before any step is built. Noise has no stored rest: it switches the
 * gain of the noise stage on and off.
 */
#include "game/camera/CameraShakes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "game/util/TweenUtils.h"

namespace game {

namespace {
// Shared by the swings and the return step, so a shake lasts (swings + 1) * 0.1 s.
constexpr float kShakeStepTime = 0.1f;  // seconds per position step
constexpr float kPerlinGain = 1.5f;
}  // namespace

void CameraShakes::SmallShakeVertical() { PositionShake({true, 0.1f, 2}); }
void CameraShakes::ShakeVertical() { PositionShake({true, 0.3f, 2}); }
void CameraShakes::LongShakeVertical() { PositionShake({true, 0.2f, 4}); }
void CameraShakes::SmallShakeHorizontal() { PositionShake({false, 0.05f, 2}); }
void CameraShakes::MediumShakeHorizontal() { PositionShake({false, 0.15f, 2}); }
void CameraShakes::ShakeHorizontal() { PositionShake({false, 0.2f, 2}); }
void CameraShakes::LongShakeHorizontal() { PositionShake({false, 0.2f, 4}); }

void CameraShakes::SmallZoomOutZoomIn() {
    FovPunch({2, 0.15f, engine::Ease::Linear}, {0, 0.15f, engine::Ease::Linear});
}
void CameraShakes::ZoomOutZoomIn() { FovPunch({5, 0.3f, engine::Ease::Linear}, {0, 0.3f, engine::Ease::Linear}); }
void CameraShakes::ZoomOutZoomInElastic() {
    FovPunch({2, 0.5f, engine::Ease::Linear}, {0, 0.5f, engine::Ease::OutElastic});
}
void CameraShakes::SmallZoomInZoomOut() {
    FovPunch({-2, 0.15f, engine::Ease::Linear}, {0, 0.15f, engine::Ease::Linear});
}
void CameraShakes::ZoomInZoomOut() { FovPunch({-8, 0.3f, engine::Ease::Linear}, {0, 0.3f, engine::Ease::Linear}); }
void CameraShakes::HardZoomInZoomOut() {
    FovPunch({-12, 0.05f, engine::Ease::Linear}, {0, 0.5f, engine::Ease::Linear});
}

// Can be null at any call, so callers check the result each time instead of keeping the pointer.
engine::VirtualCamera* CameraShakes::currentVCam() const {
    engine::CameraBrain* brain = cameraBrain_.Get();
    return brain ? brain->ActiveVirtualCamera() : nullptr;
}

// A camera assigned beforehand wins over the one on this object. The brain is looked up on the
// camera's own object, which need not be this one.
void CameraShakes::Start() {
    if (!cam) cam = Owner().GetComponent<engine::Camera>();
    if (engine::Camera* c = cam.Get()) cameraBrain_ = c->Owner().GetComponent<engine::CameraBrain>();
    currentSequencePosition_ = {};
    currentSequenceFov_ = {};
}

// The tween callbacks capture this component, so none of them may run after it is gone.
void CameraShakes::OnDestroy() {
    TweenUtils::KillTween(currentSequencePosition_);
    TweenUtils::KillTween(currentSequenceFov_);
    TweenUtils::KillTween(currentPerlin_);
}

// ---- position ------------------------------------------------------------------------------

void CameraShakes::PositionShake(const Shake& shake) {
    // Checked before InitPosition, so a call with no live camera neither kills a running shake nor
    // changes the stored rest.
    engine::VirtualCamera* vCam = currentVCam();
    if (!vCam) return;
    // Must come before the CameraLocalMove calls below, which add their offsets to
    // currentInitialPosition_ as they are created.
    InitPosition();
    const engine::Transform& t = vCam->GetTransform();
    // Taken once per shake: the axis stays fixed even if the camera turns while the steps play.
    const engine::Vec3 direction = shake.vertical ? t.Up() : t.Right();
    engine::Tween sequence = GetWorld().Tweens().Sequence();
    // Even swings go to +amplitude and odd ones to -amplitude, both measured from the rest and not
    // from the previous step. LongShakeVertical (0.2, 4 swings) visits +0.2, -0.2, +0.2, -0.2 and
    // then 0: five steps, 0.5 s.
    for (int i = 0; i < shake.swings; ++i)
        sequence.Append(CameraLocalMove(direction * (i % 2 == 0 ? shake.amplitude : -shake.amplitude), kShakeStepTime));
    // The last step lands exactly on the rest, so completion has nothing to restore.
    sequence.Append(CameraLocalMove(engine::Vec3(0, 0, 0), kShakeStepTime));
    sequence.SetLink(*this).OnComplete([this] { currentSequencePosition_ = {}; });
    currentSequencePosition_ = sequence;
}

// Decides which rest the coming shake is measured from: the stored one if a shake is still active,
// else a fresh reading.
void CameraShakes::InitPosition() {
    if (currentSequencePosition_.IsActive()) {
        // Mid-shake the camera is off its rest: keep the rest the running shake captured.
        TweenUtils::KillTween(currentSequencePosition_);
        return;
    }
    engine::VirtualCamera* vCam = currentVCam();
    if (!vCam) return;
    // The rest is read from the same property that CameraLocalMove will animate, follow offset or
    // transform position. Mixing the two would send the camera to an unrelated point.
    if (engine::FollowOffsetStage* body = vCam->GetFollowOffsetStage())
        currentInitialPosition_ = body->followOffset;
    else
        currentInitialPosition_ = vCam->GetTransform().Position();
}

// Builds one step towards an absolute end point and leaves it to the caller to append it. With a
// rest of (0, 5, -10) and an offset of (0, 0.3, 0) the step ends at (0, 5.3, -10), wherever the
// step before it stopped.
engine::Tween CameraShakes::CameraLocalMove(engine::Vec3 offset, float time, engine::Ease ease) {
    engine::VirtualCamera* vCam = currentVCam();
    engine::TweenService& tweens = GetWorld().Tweens();
    const engine::Vec3 end = currentInitialPosition_ + offset;
    // One shake runs at a time (a new one kills the old), so its steps share one target.
    shakeCamera_ = vCam;
    // A camera that follows a target is placed by its offset; moving its transform would be
    // undone by the body stage on the next frame.
    if (vCam && vCam->GetFollowOffsetStage())
        return tweens
            .To(
                [this] {
                    // The camera and its stage are looked up again at each read, since either may
                    // be gone by then; zero is only a filler for that case.
                    engine::VirtualCamera* v = shakeCamera_.Get();
                    engine::FollowOffsetStage* body = v ? v->GetFollowOffsetStage() : nullptr;
                    return body ? body->followOffset : engine::Vec3(0, 0, 0);
                },
                [this](engine::Vec3 p) {
                    // With the camera or its stage gone the value is dropped, and the sequence
                    // runs on without effect.
                    engine::VirtualCamera* v = shakeCamera_.Get();
                    if (engine::FollowOffsetStage* body = v ? v->GetFollowOffsetStage() : nullptr)
                        body->followOffset = p;
                },
                end, time)
            .SetEase(ease);
    // Without a follow offset stage the shake moves the transform itself, with the same handling
    // of a vanished camera.
    return tweens
        .To(
            [this] {
                engine::VirtualCamera* v = shakeCamera_.Get();
                return v ? v->GetTransform().Position() : engine::Vec3(0, 0, 0);
            },
            [this](engine::Vec3 p) {
                if (engine::VirtualCamera* v = shakeCamera_.Get()) v->GetTransform().SetPosition(p);
            },
            end, time)
        .SetEase(ease);
}

// ---- field of view -------------------------------------------------------------------------

void CameraShakes::FovPunch(const FovStep& first, const FovStep& second) {
    // Leaves before InitFov, so without a live camera a running punch and its stored rest stay as
    // they are.
    if (!currentVCam()) return;
    InitFov();
    // Both offsets count from the resting field of view, so a second offset of 0 means back to
    // rest. HardZoomInZoomOut at a rest of 60 narrows to 48 in 0.05 s and returns to 60 in 0.5 s.
    engine::Tween sequence = GetWorld().Tweens().Sequence();
    sequence.Append(CameraFov(first.offset, first.time, first.ease));
    sequence.Append(CameraFov(second.offset, second.time, second.ease));
    // Written back in full: an elastic return may stop a hair off the rest.
    sequence.SetLink(*this).OnComplete([this] {
        if (engine::VirtualCamera* v = currentVCam()) v->lens.fieldOfView = currentFov_;
        currentSequenceFov_ = {};
    });
    currentSequenceFov_ = sequence;
}

void CameraShakes::InitFov() {
    if (currentSequenceFov_.IsActive()) {
        // The rest is not read again here. If a punch from 60 is cut off at 55, a new reading
        // would make 55 the rest, and repeated punches would drift.
        TweenUtils::KillTween(currentSequenceFov_);
        return;
    }
    if (engine::VirtualCamera* vCam = currentVCam()) currentFov_ = vCam->lens.fieldOfView;
}

// Like CameraLocalMove, it fixes an absolute end value on creation, so InitFov must have run
// before it.
engine::Tween CameraShakes::CameraFov(float offset, float time, engine::Ease ease) {
    // One punch runs at a time (a new one kills the old), so its steps share one target.
    fovCamera_ = currentVCam();
    return GetWorld()
        .Tweens()
        .To(
            [this] {
                engine::VirtualCamera* v = fovCamera_.Get();
                return v ? v->lens.fieldOfView : 0.f;
            },
            [this](float fov) {
                if (engine::VirtualCamera* v = fovCamera_.Get()) v->lens.fieldOfView = fov;
            },
            currentFov_ + offset, time)
        .SetEase(ease);
}

// ---- noise ---------------------------------------------------------------------------------

void CameraShakes::BeginPerlin() { BeginPerlinUntimed(); }

// The old timer is killed before the new one is set, so calls extend the noise rather than stack.
// Two calls of 2 s made 1 s apart end it 3 s after the first.
void CameraShakes::BeginPerlin(float duration) {
    BeginPerlinUntimed();
    // Real time: a slowed game must not stretch the noise.
    currentPerlin_ = GetWorld().Tweens().DelayedCall(duration, [this] { StopPerlin(); }, true).SetLink(*this);
}

void CameraShakes::BeginPerlinUntimed() {
    // Needed for the untimed start as well: a stop left over from an earlier timed call would
    // otherwise cut the new noise short.
    TweenUtils::KillTween(currentPerlin_);
    if (engine::VirtualCamera* vCam = currentVCam())
        if (engine::PerlinNoiseStage* noise = vCam->GetNoiseStage()) noise->amplitudeGain = kPerlinGain;
}

// Leaves a pending timed stop in place; when that fires it just sets the gain to 0 again, and a
// new BeginPerlin kills it first.
void CameraShakes::StopPerlin() {
    if (engine::VirtualCamera* vCam = currentVCam())
        if (engine::PerlinNoiseStage* noise = vCam->GetNoiseStage()) noise->amplitudeGain = 0;
}

}  // namespace game
