#pragma once

namespace engine {
class World;
}

namespace app {

// In a web page, what the game shows, for the page's tests to read from JavaScript:
// `UTF8ToString(Module._snack_probe())` gives {"state":"InGame","level":0,"coins":12,
// "heading":-31.5,"steering":-30,"position":[x,y,z],"vibration":true,"controls":{...}}
// (the player racer's yaw in degrees, the heading its steering gives it, where it is, the
// vibration switch, and where the
// settings button and the vibration switch are, as fractions of the canvas from its top left).
// "paused" is true while the race's pause panel is up. `Module._snack_state()` and
// `Module._snack_paused()` give the game state's number and the pause after each frame for
// the page.
// Watch is a no-op on the desktop.
class BrowserProbe {
public:
    // `world` must outlive the watch; null ends it.
    static void Watch(const engine::World* world);
};

}  // namespace app
