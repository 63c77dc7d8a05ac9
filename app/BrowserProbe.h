#pragma once

namespace engine {
class World;
}

namespace app {

// In a web page, what the game shows, for the page's tests to read from JavaScript:
// `UTF8ToString(Module._snack_probe())` gives {"state":"InGame","level":0,"coins":12,
// "heading":-31.5,"position":[x,y,z]} (the player racer's yaw in degrees and where it is).
// Watch is a no-op on the desktop.
class BrowserProbe {
public:
    // `world` must outlive the watch; null ends it.
    static void Watch(const engine::World* world);
};

}  // namespace app
