#pragma once
#include "engine/services/IGameAnalytics.h"

namespace engine {

// Game analytics kept on the device: starting it is all there is.
class LocalGameAnalytics final : public IGameAnalytics {
public:
    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

}  // namespace engine
