#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "game/framework/ScenePath.h"

namespace game {

// Runs wired reactions when the followed state variable enters or leaves given states.
// S is the state variable class, T the state asset class, C the callbacks record class.
// It follows the state from its first frame update until it is destroyed (disabled or
// not), and is not told the state that holds when it starts.
template <class S, class T, class C>
class StateTypeListener : public engine::Component {
public:
    S* state = nullptr;                      // the state variable to follow; must be set
    std::optional<std::vector<C>> callbacks;  // reactions by state; an empty list is valid

    void Start() override {
        if (!state) throw engine::Error("No state found.");
        state->AddOnChangeCallback(this, &StateTypeListener::OnStateChanged);
        subscribed_ = state;
    }
    void OnDestroy() override {
        if (subscribed_) subscribed_->RemoveOnChangeCallback(this, &StateTypeListener::OnStateChanged);
        subscribed_ = nullptr;
    }

private:
    // Within an entry the leave reaction comes first; between entries, list order rules.
    void OnStateChanged() {
        if (!callbacks) throw engine::Error("No state callback found on " + ScenePath(Owner()));
        for (std::size_t i = 0; i < callbacks->size(); ++i) {
            C& entry = (*callbacks)[i];
            const T* type = entry.Type();
            if (!type) throw engine::Error("No state type found on " + ScenePath(Owner()));
            if (state->PreviousValue() == type && entry.OnLeaveCallbackDelayed())
                entry.OnLeaveCallbackDelayed()->Invoke();
            if (state->Value() == type && entry.OnEnterCallbackDelayed()) entry.OnEnterCallbackDelayed()->Invoke();
        }
    }

    S* subscribed_ = nullptr;  // the variable joined at start
};

}  // namespace game
