#pragma once
#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

// Starts the game analytics service before the first frame, then runs onInitialize.
class AnalyticsActivation : public engine::Component {
public:
    DelayedEvent onInitialize;  // runs once the service has been asked to start

    void Start() override;
};

}  // namespace game
