#include "game/framework/PreGameController.h"

namespace game {

void PreGameController::OnModuleLoaded() {
    // Equality, not "at least": modules reporting late must not start the game twice.
    if (++nbModulesLoaded_ == nbModulesToLoad) onAllModulesLoaded.Invoke();
}

}  // namespace game
