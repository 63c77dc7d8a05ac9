#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class FloatVariable;

// A wired reaction with an optional delay, embedded wherever the authors wire one. The
// delay runs as a delayed call of the tween service, so it outlives the component that
// holds this record (a reaction wired on destruction still runs after its delay). The
// pending call keeps a copy of callbackEvent as it stood when scheduled.
class DelayedEvent {
public:
    engine::Event<> callbackEvent;           // the reaction; code may add run-time listeners
    bool useFloatVariable = false;           // take the delay from delayVariable
    FloatVariable* delayVariable = nullptr;  // delay in seconds, when useFloatVariable is set
    engine::Vec2 delay{0, 0};                // random delay range (min, max) in seconds; (0, 0): at once
    bool ignoreTimeScale = false;            // count the delay in unscaled time

    DelayedEvent() = default;
    DelayedEvent(engine::Event<> callback, float delay);
    DelayedEvent(engine::Event<> callback, engine::Vec2 delay);

    // At once when the range's maximum is 0 and no variable is used; otherwise one delayed
    // call, whose handle replaces the held one (an earlier pending call still fires).
    void Invoke();
    // delayVariable's value, or a uniform draw in [delay.x, delay.y].
    float GetDelay() const;
    // Kills the held pending call without running it; calls scheduled earlier still fire.
    void Stop();
    bool IsPending() const { return currentTween_.IsActive(); }

private:
    engine::Tween currentTween_;
};

}  // namespace game
