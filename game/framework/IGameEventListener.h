#pragma once

namespace game {

// Marks a component that answers game events. The events only hold it while it is
// registered; its own kind (basic or payloaded) says how an event hands it a raise.
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
};

}  // namespace game
