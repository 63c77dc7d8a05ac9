#pragma once
#include <functional>

namespace platform {

// The game's frame loop. On the desktop it is a plain loop and Run returns after `done`.
// In the browser a loop of our own would freeze the page: the browser calls `frame` at each
// of its animation frames instead, Run returns at once (so main returns and the page lives
// on), and `done` runs after the last frame. Either way `frame` returns false to stop, and
// everything the two functions hold lives until `done` has run.
class FrameLoop {
public:
    static void Run(std::function<bool()> frame, std::function<void()> done);
};

}  // namespace platform
