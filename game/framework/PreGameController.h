#pragma once
#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

// Counts the start-up modules that report in and runs onAllModulesLoaded once, when the
// count reaches nbModulesToLoad exactly. The count only goes up and is never reset.
class PreGameController : public engine::Component {
public:
    int nbModulesToLoad = 0;          // modules expected to report in; 0 never fires
    DelayedEvent onAllModulesLoaded;  // runs when the last expected module reports in

    void OnModuleLoaded();
    int NbModulesLoaded() const { return nbModulesLoaded_; }

private:
    int nbModulesLoaded_ = 0;
};

}  // namespace game
