#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

class SlowMotionType;

// The one writer of the time scale. A cycle eases time down to 0.1, holds, and eases it
// back to 1, running on real time so that it does not slow itself down. The physics step
// follows the time scale (0.02 s at normal speed) so that physics stays smooth when slowed.
class SlowMotionController : public engine::Component {
public:
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kNormalTimeScale = 1.0f;
    static constexpr float kBaseFixedDeltaTime = 0.02f;  // seconds: 50 steps per second

    // Runs one cycle shaped by `type`, replacing a cycle in progress from the time scale it
    // has reached.
    void Do(SlowMotionType* type);
    // Back to normal time at once.
    void Stop();

    bool IsRunning() const { return currentTween_.IsActive(); }

    void OnDestroy() override;

private:
    void SetTimeScale(float scale);

    engine::Tween currentTween_;
};

}  // namespace game
