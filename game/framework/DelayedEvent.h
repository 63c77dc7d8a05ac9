#pragma once
#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class FloatVariable;

// A wired reaction with an optional delay, embedded wherever the authors wire one. The
// delay runs as a delayed call of the tween service, and the call runs the reaction as it
// stands when it fires: listeners added meanwhile run, listeners removed meanwhile do not.
// The call outlives the component that holds this record (a reaction wired on destruction
// still runs after its delay): a record that goes away first hands its pending calls the
// reaction as it stood at that moment, whose listeners on destroyed objects are skipped.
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
    // A copy is a record of its own: the calls pending on the original stay with it.
    DelayedEvent(const DelayedEvent& other);
    DelayedEvent& operator=(const DelayedEvent& other);
    // A move takes the pending calls along: they fire the reaction of the new record.
    DelayedEvent(DelayedEvent&& other) noexcept;
    DelayedEvent& operator=(DelayedEvent&& other) noexcept;
    ~DelayedEvent();

    // At once when the range's maximum is 0 and no variable is used; otherwise one delayed
    // call, whose handle replaces the held one (an earlier pending call still fires).
    void Invoke();
    // delayVariable's value, or a uniform draw in [delay.x, delay.y].
    float GetDelay() const;
    // Kills the held pending call without running it; calls scheduled earlier still fire.
    void Stop();
    bool IsPending() const { return currentTween_.IsActive(); }

private:
    // What the pending calls of a record fire: the record's own reaction while it lives,
    // then the reaction it held when it went away.
    struct Pending {
        const engine::Event<>* record = nullptr;
        engine::Event<> leftBehind;
        // Over a copy (two shared handles, nothing allocated): a reaction may change or
        // destroy the record it came from.
        void Fire() const {
            const engine::Event<> reaction = record ? *record : leftBehind;
            reaction.Invoke();
        }
    };
    // Hands the pending calls the reaction as it stands, and lets go of them.
    void LeavePendingCalls();
    void CopySettings(const DelayedEvent& other);

    engine::Tween currentTween_;
    std::shared_ptr<Pending> pending_;  // shared with the calls scheduled by this record
};

}  // namespace game
