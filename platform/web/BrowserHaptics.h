#pragma once
#include "engine/services/IHaptics.h"

namespace platform {

// Haptic patterns in a web page, through the browser's navigator.vibrate: each kind a pulse
// or a short rhythm of pulses in milliseconds. Browsers without vibration (desktops, some
// phones' browsers) play nothing. The player's vibration switch is read before this is
// called (game::VibrationController), so a pattern here always plays.
class BrowserHaptics final : public engine::IHaptics {
public:
    void Play(engine::HapticType type) override;
};

}  // namespace platform
