#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Error.h"
#include "engine/routine/Routine.h"
#include "game/framework/DelayedEvent.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/GameEventListener.h"
#include "game/framework/IPayloadedGameEventListener.h"
#include "game/framework/IntEvent.h"
#include "game/framework/PayloadedGameEvent.h"
#include "game/framework/SceneObjectEvent.h"

namespace game {

// Answers events carrying a T: each raise starts a routine that waits the listener's delay
// in real time, then runs the actions with the value. T is the payload, E the event class,
// U the inspector-bound event with one T argument.
//
//   | listener                      | T                                | E                     | U                |
//   | GameEventIntListener          | int                              | GameEventInt          | IntEvent         |
//   | GameEventSceneObjectListener  | engine::Ref<engine::SceneObject> | GameEventSceneObject  | SceneObjectEvent |
template <class T, class E, class U>
class PayloadedGameEventListener : public GameEventListener<E>, public IPayloadedGameEventListener<T> {
public:
    bool useFloatVariable = false;           // take the delay from delayVariable
    FloatVariable* delayVariable = nullptr;  // shared delay in seconds, read at enabling
    float delayBeforeAction = 0;             // delay in seconds of real time, >= 0
    bool ordered = false;                    // run orderedActions instead of actions
    U actions;                               // the actions, one event
    std::vector<std::shared_ptr<U>> orderedActions;  // the actions one by one, in list order; may hold empties
    std::optional<DelayedEvent> callbacks;   // extra reaction after the actions (after each, when ordered)

    // Never runs an action before returning: the routine waits first.
    void Invoke(const T& value) override { this->StartRoutine(Run(value)); }

    U& Actions() { return actions; }
    std::vector<std::shared_ptr<U>>& OrderedActions() { return orderedActions; }

    void AddCallback(std::function<void(T)> callback) {
        if (ordered) {
            auto action = std::make_shared<U>();
            action->AddListener(this, std::move(callback));
            OrderedActions().push_back(std::move(action));
        } else {
            Actions().AddListener(this, std::move(callback));
        }
    }

protected:
    // The delay is fixed here: a later change of delayVariable counts from the next enabling.
    void EnableChild() override {
        if (useFloatVariable) {
            if (!delayVariable) throw engine::Error("No delay variable found.");
            waitForDelay_ = delayVariable->Value();
        } else {
            waitForDelay_ = delayBeforeAction;
        }
    }

private:
    engine::Routine Run(T value) {
        co_await engine::WaitForSecondsRealtime(waitForDelay_);
        if (!ordered) {
            Actions().Invoke(value);
            if (callbacks) callbacks->Invoke();
            co_return;
        }
        // By index, and holding each action: an action may append to the list.
        for (std::size_t i = 0; i < orderedActions.size(); ++i) {
            const std::shared_ptr<U> action = orderedActions[i];
            if (action) action->Invoke(value);
            if (callbacks) callbacks->Invoke();
        }
    }

    float waitForDelay_ = 0;  // seconds of real time, made at each enabling
};

using GameEventIntListener = PayloadedGameEventListener<int, GameEventInt, IntEvent>;
using GameEventSceneObjectListener =
    PayloadedGameEventListener<engine::Ref<engine::SceneObject>, GameEventSceneObject, SceneObjectEvent>;

}  // namespace game
