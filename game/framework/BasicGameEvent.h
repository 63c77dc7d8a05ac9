#pragma once
#include "game/framework/GameEvent.h"

namespace game {

// An event without payload. Its listeners react inside Raise, unless their reaction has a
// delay.
class BasicGameEvent : public GameEvent {
public:
    // Only basic listeners can answer it; anything else is an error raised here.
    void AddListener(IGameEventListener& listener) override;
    void Raise();
};

}  // namespace game
