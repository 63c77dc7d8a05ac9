#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
class CameraBrain;
class VirtualCamera;
}  // namespace engine

namespace game {

// Short camera effects for game feel, on whatever virtual camera is live when they run.
// Three independent channels: position shakes, field-of-view punches and noise. Each holds
// one effect at a time; a new effect replaces the running one but keeps the resting value
// that one captured, so effects fired in quick succession settle on the true rest and never
// on a mid-shake value. Shakes and punches run on scaled time (slow motion slows them); the
// timed noise stop runs on real time. With no live virtual camera an effect does nothing.
class CameraShakes : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;  // the real camera; this object's camera when left empty

    // Position shakes, 0.1 s per step; "Long" ones swing twice.
    void SmallShakeVertical();     // up 0.1, 0.3 s
    void ShakeVertical();          // up 0.3, 0.3 s
    void LongShakeVertical();      // up 0.2, 0.5 s
    void SmallShakeHorizontal();   // right 0.05, 0.3 s
    void MediumShakeHorizontal();  // right 0.15, 0.3 s
    void ShakeHorizontal();        // right 0.2, 0.3 s
    void LongShakeHorizontal();    // right 0.2, 0.5 s

    // Field-of-view punches, out (wider) or in (narrower) and back.
    void SmallZoomOutZoomIn();    // +2 deg, 0.3 s
    void ZoomOutZoomIn();         // +5 deg, 0.6 s
    void ZoomOutZoomInElastic();  // +2 deg, 1 s, elastic return
    void SmallZoomInZoomOut();    // -2 deg, 0.3 s
    void ZoomInZoomOut();         // -8 deg, 0.6 s
    void HardZoomInZoomOut();     // -12 deg in 0.05 s, back in 0.5 s

    // Noise at gain 1.5 until StopPerlin, or for `duration` seconds of real time from the
    // last call.
    void BeginPerlin();
    void BeginPerlin(float duration);
    void StopPerlin();

    // The brain's live virtual camera, read anew at every use; null before Start or when
    // none is live.
    engine::VirtualCamera* currentVCam() const;
    engine::CameraBrain* Brain() const { return cameraBrain_.Get(); }
    // Resting values of the position and field-of-view channels.
    engine::Vec3 CurrentInitialPosition() const { return currentInitialPosition_; }
    float CurrentFov() const { return currentFov_; }
    bool IsShaking() const { return currentSequencePosition_.IsActive(); }
    bool IsPunching() const { return currentSequenceFov_.IsActive(); }
    bool HasTimedPerlinStop() const { return currentPerlin_.IsActive(); }

    void Start() override;
    void OnDestroy() override;

private:
    struct Shake {
        bool vertical;    // along the camera's up, else its right
        float amplitude;  // world units
        int swings;       // steps out (+A, -A, ...) before the step back to rest
    };
    struct FovStep {
        float offset;  // degrees from the resting field of view
        float time;    // seconds
        engine::Ease ease;
    };

    void PositionShake(const Shake& shake);
    void FovPunch(const FovStep& first, const FovStep& second);
    void InitPosition();
    engine::Tween CameraLocalMove(engine::Vec3 offset, float time, engine::Ease ease = engine::Ease::Linear);
    void InitFov();
    engine::Tween CameraFov(float offset, float time, engine::Ease ease = engine::Ease::Linear);
    void BeginPerlinUntimed();

    engine::Ref<engine::CameraBrain> cameraBrain_;
    engine::Vec3 currentInitialPosition_{0, 0, 0};
    float currentFov_ = 0;
    engine::Tween currentSequencePosition_;
    engine::Tween currentSequenceFov_;
    engine::Tween currentPerlin_;
    // The virtual camera the running shake and punch act on, read by their tweens through
    // `this`: a lambda holding a Ref would not fit std::function's inline storage, and a
    // punch on every bite would cost two heap blocks each time.
    engine::Ref<engine::VirtualCamera> shakeCamera_;
    engine::Ref<engine::VirtualCamera> fovCamera_;
};

}  // namespace game
