#pragma once
#include "engine/services/IHaptics.h"

namespace engine {

// Haptics where there are none (headless runs, desktops without a rumbling pad).
class NoHaptics final : public IHaptics {
public:
    void Play(HapticType) override {}
};

}  // namespace engine
