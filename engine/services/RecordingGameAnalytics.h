#pragma once
#include "engine/services/IGameAnalytics.h"

namespace engine {

// For tests: counts the starts.
class RecordingGameAnalytics final : public IGameAnalytics {
public:
    void Initialize() override { ++initializeCalls; }
    int initializeCalls = 0;
};

}  // namespace engine
