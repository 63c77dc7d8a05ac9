#pragma once
#include <string_view>

namespace engine {

// The haptic patterns a phone can play, by their platform numbers. WARNING and NONE exist on
// the platform but the game never plays them.
enum class HapticType {
    SELECTION = 0,
    SUCCESS = 1,
    WARNING = 2,
    FAILURE = 3,
    LIGHT_IMPACT = 4,
    MEDIUM_IMPACT = 5,
    HEAVY_IMPACT = 6,
    NONE = 7,
};

// The pattern's platform name, as log lines show it: "Selection", "LightImpact", ...
constexpr std::string_view HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::SELECTION: return "Selection";
        case HapticType::SUCCESS: return "Success";
        case HapticType::WARNING: return "Warning";
        case HapticType::FAILURE: return "Failure";
        case HapticType::LIGHT_IMPACT: return "LightImpact";
        case HapticType::MEDIUM_IMPACT: return "MediumImpact";
        case HapticType::HEAVY_IMPACT: return "HeavyImpact";
        case HapticType::NONE: return "None";
    }
    return "None";
}

}  // namespace engine
