#pragma once

namespace engine {

// A game analytics service; the game only starts it.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void Initialize() = 0;
};

}  // namespace engine
