#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Error.h"
#include "game/framework/IGameEventListener.h"
#include "game/framework/ScenePath.h"

namespace game {

// A component that answers the events of `gameEvents` from its enabling to its disabling.
// E is the event class it listens to.
template <class E>
class GameEventListener : public engine::Component, public IGameEventListener {
public:
    // The events answered, registered in list order. No empty entries: one makes
    // subscribing fail at that entry. May name an event twice (it is registered once).
    std::vector<E*> gameEvents;

    void OnEnable() override {
        EnableChild();
        Subscribe();
    }
    void OnDisable() override { Unsubscribe(); }

    // Appends the event and registers at once, enabled or not.
    void AddGameEvent(E& gameEvent) {
        gameEvents.push_back(&gameEvent);
        gameEvent.AddListener(*this);
    }
    // Removes the first occurrence and leaves the event.
    void RemoveGameEvent(E& gameEvent) {
        auto it = std::find(gameEvents.begin(), gameEvents.end(), &gameEvent);
        if (it != gameEvents.end()) gameEvents.erase(it);
        gameEvent.RemoveListener(*this);
    }

protected:
    // Runs at enabling, before subscribing.
    virtual void EnableChild() {}

    void Subscribe() {
        for (E* e : gameEvents) Checked(e).AddListener(*this);
    }
    void Unsubscribe() {
        for (E* e : gameEvents) Checked(e).RemoveListener(*this);
    }

private:
    E& Checked(E* e) const {
        if (!e) throw engine::Error("Empty game event entry on " + ScenePath(Owner()));
        return *e;
    }
};

}  // namespace game
