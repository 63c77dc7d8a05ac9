/*
 * Initialises the analytics service first, then invokes the reaction straight away.
 */
#include "game/framework/AnalyticsActivation.h"

#include "engine/services/Services.h"

namespace game {

void AnalyticsActivation::Start() {
    engine::Services::GameAnalytics().Initialize();
    onInitialize.Invoke();
}

}  // namespace game
