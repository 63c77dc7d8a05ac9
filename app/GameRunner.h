#pragma once
#include "CommandLine.h"

namespace app {

// Plays the game as the options say; returns the process exit status.
int RunGame(const Options& options);

}  // namespace app
