/*
 * Reports the SDL library linked at run time, not the headers compiled against.
 */
#include "platform/PlatformInfo.h"

#include <SDL.h>

namespace platform {

std::string PlatformInfo() {
    SDL_version v;
    SDL_GetVersion(&v);
    return "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

}  // namespace platform
