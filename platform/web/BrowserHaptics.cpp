#include "platform/web/BrowserHaptics.h"

#include <emscripten/emscripten.h>

namespace platform {

namespace {

// navigator.vibrate takes on/off times in milliseconds; a phone's motor needs about 10 ms
// to be felt at all, so a selection tick is the shortest, impacts grow in length, success
// is two quick pulses and failure three longer ones.
// clang-format off
EM_JS(void, snack_vibrate, (int kind), {
    const patterns = [[8], [18, 60, 30], [35, 50, 35], [45, 60, 45, 60, 70], [12], [25], [45]];
    if (typeof navigator.vibrate !== 'function' || !patterns[kind]) return;
    try { navigator.vibrate(patterns[kind]); } catch (e) {}
});
// clang-format on

}  // namespace

void BrowserHaptics::Play(engine::HapticType type) {
    // The list above is indexed by the pattern's platform number; NONE plays nothing.
    if (type == engine::HapticType::NONE) return;
    snack_vibrate(static_cast<int>(type));
}

}  // namespace platform
