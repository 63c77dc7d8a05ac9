#pragma once

namespace app {

// SIGTERM and SIGINT as a request to stop between two frames, so that the game can keep
// what the player has earned before it ends (a window's SDL turns them into its quit
// event itself; the headless runner asks here).
class StopSignal {
public:
    static void Install();
    // The signal received since Install, or 0.
    static int Received();
};

}  // namespace app
