#pragma once
#include <functional>

namespace engine {

// A social network's app-events service: it must be initialised once, then hears of every
// activation of the app (start-up and each resume). Callbacks come on the main thread.
class IAppEvents {
public:
    virtual ~IAppEvents() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; `onComplete` runs once it is done (perhaps never).
    virtual void Init(std::function<void()> onComplete) = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace engine
