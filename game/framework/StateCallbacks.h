#pragma once
#include <optional>

#include "game/framework/DelayedEvent.h"
#include "game/framework/GlobalStateTypeVariable.h"

namespace game {

// The reactions of a state listener to one state: on entering it and on leaving it.
template <class T>
struct StateCallbacks {
    T* type = nullptr;                                    // the state this entry reacts to; must be set
    std::optional<DelayedEvent> onEnterCallbackDelayed;  // run when `type` is entered
    std::optional<DelayedEvent> onLeaveCallbackDelayed;  // run when `type` is left

    T* Type() const { return type; }
    void SetType(T* t) { type = t; }
    std::optional<DelayedEvent>& OnEnterCallbackDelayed() { return onEnterCallbackDelayed; }
    void SetOnEnterCallbackDelayed(std::optional<DelayedEvent> e) { onEnterCallbackDelayed = std::move(e); }
    std::optional<DelayedEvent>& OnLeaveCallbackDelayed() { return onLeaveCallbackDelayed; }
    void SetOnLeaveCallbackDelayed(std::optional<DelayedEvent> e) { onLeaveCallbackDelayed = std::move(e); }
};

using GlobalStateCallbacks = StateCallbacks<GlobalStateTypeVariable>;

}  // namespace game
