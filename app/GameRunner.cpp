#include "GameRunner.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace app {

int RunGame(const Options& options) {
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.quiet) engine::Log::SetConsoleEnabled(false);
    std::puts("Snack Sprint");
    return 0;
}

}  // namespace app
