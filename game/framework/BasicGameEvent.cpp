#include "game/framework/BasicGameEvent.h"

#include "game/framework/IBasicGameEventListener.h"
#include "game/framework/IGameEventListener.h"

namespace game {

void BasicGameEvent::AddListener(IGameEventListener& listener) {
    if (!dynamic_cast<IBasicGameEventListener*>(&listener)) InvalidListener();
    GameEvent::AddListener(listener);
}

void BasicGameEvent::Raise() {
    Log();
    // A reaction may enable or disable listeners: that only changes later raises.
    const auto snapshot = Listeners();
    if (!snapshot) return;
    for (const Entry& e : *snapshot) {
        if (!e.Alive()) continue;
        dynamic_cast<IBasicGameEventListener&>(*e.listener).Invoke();
    }
}

}  // namespace game
