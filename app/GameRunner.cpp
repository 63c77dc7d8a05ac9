#include "GameRunner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "FrameworkDemo.h"

namespace app {

int RunGame(const Options& options) {
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.quiet) engine::Log::SetConsoleEnabled(false);
    return RunFrameworkDemo();
}

}  // namespace app
