#pragma once

namespace game {

// A part of a racer that goes back to its state at the start line when the racers line up for
// the next race; the scene restarts every such part of every racer, whatever it is.
class RaceRestartable {
public:
    virtual void Restart() = 0;

protected:
    ~RaceRestartable() = default;
};

}  // namespace game
