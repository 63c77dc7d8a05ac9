#pragma once
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

// "/Root/Mid/Leaf": the names from the scene root down to `object`, each preceded by "/".
// Used to say where a misconfigured component sits.
std::string ScenePath(const engine::SceneObject& object);

}  // namespace game
