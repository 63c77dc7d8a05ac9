#pragma once
#include <SDL.h>

#include "engine/services/IHaptics.h"

namespace platform {

// Haptic patterns on a game controller's rumble motors: each kind has its own strength on
// the low (heavy) and high (light) motor and its own length. Without a controller, or one
// that cannot rumble, patterns play nothing. A controller plugged in later is picked up at
// the next pattern.
class GamepadHaptics final : public engine::IHaptics {
public:
    struct Pattern {
        Uint16 low;   // heavy motor, 0..65535
        Uint16 high;  // light motor, 0..65535
        Uint32 ms;    // length
    };

    GamepadHaptics();
    ~GamepadHaptics() override;
    GamepadHaptics(const GamepadHaptics&) = delete;
    GamepadHaptics& operator=(const GamepadHaptics&) = delete;

    static Pattern PatternFor(engine::HapticType type);

    void Play(engine::HapticType type) override;
    bool HasController();
    int Played() const { return played_; }  // patterns sent to a controller

private:
    bool Connect();

    bool ready_ = false;
    SDL_GameController* pad_ = nullptr;
    int played_ = 0;
};

}  // namespace platform
