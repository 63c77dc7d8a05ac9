#pragma once
#include <functional>
#include <string>

namespace engine {
class SceneObject;
}

namespace game {

class SceneObjectExtensions {
public:
    SceneObjectExtensions() = delete;

    // action on obj, then on every descendant (inactive ones included), depth first in
    // child order. Nothing for a null obj or an empty action.
    static void ApplyOnChildrenRecursively(engine::SceneObject* obj,
                                           const std::function<void(engine::SceneObject&)>& action);
    static void ChangeLayerRecursively(engine::SceneObject& obj, int layer);
    static void ChangeTagRecursively(engine::SceneObject& obj, const std::string& tag);
    // "/Root/Mid/Leaf": the names from the scene root down to obj, each after a "/".
    static std::string GetSceneFullPath(const engine::SceneObject& obj);
};

}  // namespace game
