#pragma once

namespace app {

// A headless walk of the game flow: menu, in game, finish and back to the menu, with the
// state machine's log lines and its listeners' reactions printed as they happen. Runs when
// the race cannot be played (no level content found).
int RunFrameworkDemo();

}  // namespace app
