#include "platform/GamepadHaptics.h"

#include "engine/core/Log.h"

namespace platform {

GamepadHaptics::GamepadHaptics() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) engine::Log::Info(std::string("No controller rumble: ") + SDL_GetError());
}

GamepadHaptics::~GamepadHaptics() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The last one out lets SDL free what it keeps for the process (its D-Bus link).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

GamepadHaptics::Pattern GamepadHaptics::PatternFor(engine::HapticType type) {
    // A phone's patterns told in motor strength and time: a selection tick is a whisper on
    // the light motor, impacts grow from light to heavy, failure is the longest and deepest.
    switch (type) {
        case engine::HapticType::SELECTION: return {0x0000, 0x3000, 25};
        case engine::HapticType::SUCCESS: return {0x3000, 0x9000, 120};
        case engine::HapticType::WARNING: return {0x6000, 0x6000, 150};
        case engine::HapticType::FAILURE: return {0xB000, 0x5000, 250};
        case engine::HapticType::LIGHT_IMPACT: return {0x1800, 0x4000, 40};
        case engine::HapticType::MEDIUM_IMPACT: return {0x5000, 0x7000, 60};
        case engine::HapticType::HEAVY_IMPACT: return {0xC000, 0xA000, 90};
        case engine::HapticType::NONE: return {0, 0, 0};
    }
    return {0, 0, 0};
}

bool GamepadHaptics::Connect() {
    if (!ready_) return false;
    if (pad_ && SDL_GameControllerGetAttached(pad_)) return true;
    if (pad_) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((pad_ = SDL_GameControllerOpen(i))) {
            engine::Log::Info(std::string("Rumble on ") + (SDL_GameControllerName(pad_) ? SDL_GameControllerName(pad_) : "a controller"));
            return true;
        }
    }
    return false;
}

bool GamepadHaptics::HasController() { return Connect(); }

void GamepadHaptics::Play(engine::HapticType type) {
    const Pattern p = PatternFor(type);
    if (p.ms == 0 || !Connect()) return;
    if (SDL_GameControllerRumble(pad_, p.low, p.high, p.ms) == 0) ++played_;
}

}  // namespace platform
