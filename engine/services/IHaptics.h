#pragma once
#include "engine/services/HapticType.h"

namespace engine {

// Plays haptic patterns. Devices without haptics play nothing: there is no fall-back to a
// plain vibration.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticType type) = 0;
};

}  // namespace engine
