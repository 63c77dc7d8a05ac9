/*
 * Builds the path from the object upwards, putting each ancestor in front: "/Leaf", then
 * "/Mid/Leaf", then "/Root/Mid/Leaf".
 */
#include "game/framework/ScenePath.h"

#include "engine/core/SceneObject.h"

namespace game {

std::string ScenePath(const engine::SceneObject& object) {
    std::string path = "/" + object.Name();
    for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path.insert(0, "/" + t->Owner().Name());
    return path;
}

}  // namespace game
