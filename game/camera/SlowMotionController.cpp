/*
 * Builds each cycle as one sequence of ease down, hold and ease up. Both eases write through
 * SetTimeScale, which keeps the time scale and the physics step in proportion. The tween handle
 * marks a running cycle: Do kills it before starting another, and OnDestroy checks it to see
 * whether normal speed must be restored.
 */
#include "game/camera/SlowMotionController.h"

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/camera/SlowMotionType.h"
#include "game/util/TweenUtils.h"

namespace game {

void SlowMotionController::Do(SlowMotionType* type) {
    if (!type) throw engine::Error("No slow motion type found.");
    TweenUtils::KillTween(currentTween_);
    engine::TweenService& tweens = GetWorld().Tweens();
    // Starting from the present scale avoids a jump: a cycle replaced at 0.5 eases from 0.5 to
    // 0.1, still over the full InDuration.
    const float from = GetWorld().GetTime().TimeScale();
    auto apply = [this](float scale) { SetTimeScale(scale); };

    engine::Tween in = tweens.Float(from, kSlowTimeScale, type->InDuration, apply);
    if (type->InEaseType) in.SetEase(*type->InEaseType);
    engine::Tween out = tweens.Float(kSlowTimeScale, kNormalTimeScale, type->OutDuration, apply);
    if (type->OutEaseType) out.SetEase(*type->OutEaseType);
    currentTween_ = tweens.Sequence()
                        .Append(in)
                        .AppendInterval(type->FreezeDuration)
                        .Append(out)
                        .SetUpdate(true)
                        .SetLink(*this);
}

void SlowMotionController::Stop() {
    SetTimeScale(kNormalTimeScale);
    TweenUtils::KillTween(currentTween_);
}

void SlowMotionController::OnDestroy() {
    // A scene change in mid-cycle must not leave the next scene slowed down for good.
    if (currentTween_.IsActive()) Stop();
}

void SlowMotionController::SetTimeScale(float scale) {
    engine::Time& time = GetWorld().GetTime();
    time.SetTimeScale(scale);
    // At scale 0.1 the step is 0.002 s of game time, which still gives 50 steps per real second.
    time.SetFixedDeltaTime(scale * kBaseFixedDeltaTime);
}

}  // namespace game
