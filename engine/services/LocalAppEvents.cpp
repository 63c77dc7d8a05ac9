/*
 * Completes initialisation synchronously, raising the flag before the callback so that code inside
 * onComplete already sees IsInitialized() return true.
 */
#include "engine/services/LocalAppEvents.h"

#include "engine/core/Log.h"

namespace engine {

void LocalAppEvents::Init(std::function<void()> onComplete) {
    initialized_ = true;
    if (onComplete) onComplete();
}

void LocalAppEvents::ActivateApp() {
    ++activations_;
    Log::Info("App activated");
}

}  // namespace engine
