#include "game/framework/SceneLoader.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/core/World.h"

namespace game {

void SceneLoader::ReloadCurrentScene() { LoadScene(GetWorld().ActiveScene().BuildIndex()); }

void SceneLoader::LoadScene(int index) {
    engine::World& world = GetWorld();
    // Checked here, inside the call, so that a bad index wired in content fails this call
    // only instead of the end of the frame that would carry out the load.
    if (index < 0 || index >= world.SceneCountInBuild())
        throw engine::Error("Scene with build index " + std::to_string(index) + " is not in the build.");
    world.LoadScene(index);
}

}  // namespace game
