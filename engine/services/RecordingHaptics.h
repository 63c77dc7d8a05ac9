#pragma once
#include <vector>

#include "engine/services/IHaptics.h"

namespace engine {

// For tests: remembers every pattern played, in order.
class RecordingHaptics final : public IHaptics {
public:
    void Play(HapticType type) override { played.push_back(type); }
    std::vector<HapticType> played;
};

}  // namespace engine
