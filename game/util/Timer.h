#pragma once
#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

class FloatVariable;

// Runs `action` after a jittered delay. DoActionAfterDelay is wired to inspector events;
// nothing in the code calls it.
class Timer : public engine::Component {
public:
    bool useFloatVariable = false;           // take the base delay from delayVariable
    FloatVariable* delayVariable = nullptr;  // shared base delay, seconds
    float delay = 0;                         // base delay, seconds
    float deltaMax = 0;                      // half-width of the jitter, seconds; its sign is ignored
    bool ignoreTimeScale = false;            // count the wait in unscaled time
    DelayedEvent action;                     // runs when the wait is over (it may wait more itself)

    // Waits base + U(-|deltaMax|, |deltaMax|) seconds, never less than 0, then runs action.
    // Every call schedules one more independent call, which nothing cancels: the call holds
    // its own copy of action, so it still runs after this Timer is disabled or destroyed.
    void DoActionAfterDelay();
};

}  // namespace game
