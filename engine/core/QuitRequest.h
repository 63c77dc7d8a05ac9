#pragma once
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// The game's wish to end, as a phone's back button in its menu asks: the platform's frame
// loop reads it after each frame and closes the window. Without a window nothing reads it.
class QuitRequest final : public WorldSystem {
public:
    explicit QuitRequest(World&) {}
    void Request() { requested_ = true; }
    bool Requested() const { return requested_; }

private:
    bool requested_ = false;
};

}  // namespace engine
