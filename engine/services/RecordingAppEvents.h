#pragma once
#include <functional>

#include "engine/services/IAppEvents.h"

namespace engine {

// For tests: counts the calls. With completeAtOnce false, an initialisation waits until the
// test calls CompleteInit, as a slow network would.
class RecordingAppEvents final : public IAppEvents {
public:
    bool completeAtOnce = true;
    int initCalls = 0;
    int activations = 0;

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onComplete) override {
        ++initCalls;
        pending_ = std::move(onComplete);
        if (completeAtOnce) CompleteInit();
    }
    void ActivateApp() override { ++activations; }
    void CompleteInit() {
        initialized_ = true;
        if (auto done = std::move(pending_)) done();
        pending_ = nullptr;
    }

private:
    bool initialized_ = false;
    std::function<void()> pending_;
};

}  // namespace engine
