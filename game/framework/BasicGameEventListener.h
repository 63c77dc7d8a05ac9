#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/DelayedEvent.h"
#include "game/framework/GameEventListener.h"
#include "game/framework/IBasicGameEventListener.h"

namespace game {

// Answers basic events with a wired reaction: at once, inside the raise, unless the
// reaction has a delay.
class BasicGameEventListener : public GameEventListener<BasicGameEvent>, public IBasicGameEventListener {
public:
    std::optional<DelayedEvent> callbacks;  // what the listener does; must be set before a raise

    void Invoke() override;
    void AddCallback(std::function<void()> callback);
    // The delay only counts when it creates `callbacks`; an existing record keeps its own.
    void AddCallback(std::function<void()> callback, engine::Vec2 delay);
};

}  // namespace game
