#pragma once
#include "engine/services/IAppEvents.h"

namespace engine {

// App events kept on the device: initialisation completes at once, activations are counted
// and logged.
class LocalAppEvents final : public IAppEvents {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onComplete) override;
    void ActivateApp() override;
    int Activations() const { return activations_; }

private:
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace engine
