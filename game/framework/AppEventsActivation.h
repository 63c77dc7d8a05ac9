#pragma once
#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

// Tells the app-events service of every activation of the app: at start-up and at each
// resume. Lives for the whole run. The service is initialised once; while its
// initialisation is under way, further activations wait for it instead of starting another.
class AppEventsActivation : public engine::Component {
public:
    DelayedEvent onActivated;  // runs after each activation has been reported

    bool IsInitializing() const { return isInitializing_; }

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void ActivateOrInit();

    bool isInitializing_ = false;
};

}  // namespace game
