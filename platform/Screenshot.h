#pragma once
#include <string>

#include "engine/core/World.h"

namespace platform {

class Renderer;

// A world's current frame as a PNG at a chosen size, for `--screenshot FILE`. Screen's size
// is set to the picture's (and the UI laid out again) while it is drawn, then put back.
class Screenshot {
public:
    // With a renderer of the current context (a window's): drawn offscreen, the window's
    // own picture untouched.
    static bool Write(engine::World& world, Renderer& renderer, int width, int height, const std::string& path,
                      std::string* error = nullptr);
    // Without a window: makes a headless context and a renderer for the one picture.
    static bool WriteHeadless(engine::World& world, int width, int height, const std::string& path,
                              std::string* error = nullptr);
};

}  // namespace platform
