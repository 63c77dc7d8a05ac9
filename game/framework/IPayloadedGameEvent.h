#pragma once

namespace game {

// Marks an event that carries a value.
class IPayloadedGameEvent {
public:
    virtual ~IPayloadedGameEvent() = default;
};

}  // namespace game
