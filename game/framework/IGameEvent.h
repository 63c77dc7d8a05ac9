#pragma once

namespace game {

class IGameEventListener;

// The registration contract of every game event.
class IGameEvent {
public:
    virtual ~IGameEvent() = default;
    virtual void AddListener(IGameEventListener& listener) = 0;
    virtual void RemoveListener(IGameEventListener& listener) = 0;
};

}  // namespace game
