#pragma once

namespace game {

// A listener of events carrying one value of type T. Typed rather than boxed: an event of
// T only ever hands its listeners a T.
template <class T>
class IPayloadedGameEventListener {
public:
    virtual ~IPayloadedGameEventListener() = default;
    virtual void Invoke(const T& value) = 0;
};

}  // namespace game
