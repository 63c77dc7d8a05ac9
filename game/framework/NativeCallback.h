#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

// Base of the relays that turn a moment of a scene object's life into a wired reaction.
class NativeCallback : public engine::Component {
public:
    std::optional<DelayedEvent> actions;  // the reaction with its optional delay; may be absent

protected:
    // Runs the reaction, at once or after its delay.
    void DoActions() {
        if (actions) actions->Invoke();
    }
    // Kills a pending delayed reaction; one that already ran is not undone.
    void StopActions() {
        if (actions) actions->Stop();
    }
};

}  // namespace game
