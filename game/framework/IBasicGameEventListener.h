#pragma once

namespace game {

// A listener of events without payload.
class IBasicGameEventListener {
public:
    virtual ~IBasicGameEventListener() = default;
    virtual void Invoke() = 0;
};

}  // namespace game
