#pragma once
#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

class BoolVariable;

// Runs one of two wired reactions at every change notification of a flag, by its new value.
// Subscribes before its first frame update and unsubscribes when destroyed, so a disabled
// watcher keeps reacting.
class OnBoolVariableChange : public engine::Component {
public:
    BoolVariable* variable = nullptr;
    DelayedEvent onTrue;
    DelayedEvent onFalse;
    bool evaluateOnStart = false;  // also react once at start, to the value held then

    void Start() override;
    void OnDestroy() override;

    // onTrue when the flag is set, else onFalse.
    void Evaluate();

private:
    BoolVariable* subscribed_ = nullptr;
};

}  // namespace game
