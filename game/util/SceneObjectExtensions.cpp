/*
 * Walks the transform hierarchy down to apply an action to a whole subtree, and up to build an
 * object's path. Layer and tag changes are lambdas handed to the same downward walk.
 */
#include "game/util/SceneObjectExtensions.h"

#include "engine/core/SceneObject.h"

namespace game {

namespace {
void Visit(engine::SceneObject& obj, const std::function<void(engine::SceneObject&)>& action) {
    action(obj);
    // By index, re-reading the count: the action may reparent children as it goes.
    const auto& children = obj.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) Visit(children[i]->Owner(), action);
}
}  // namespace

void SceneObjectExtensions::ApplyOnChildrenRecursively(
    engine::SceneObject* obj, const std::function<void(engine::SceneObject&)>& action) {
    // Checked once, before the recursion: calling an empty std::function would throw.
    if (!obj || !action) return;
    Visit(*obj, action);
}

void SceneObjectExtensions::ChangeLayerRecursively(engine::SceneObject& obj, int layer) {
    ApplyOnChildrenRecursively(&obj, [layer](engine::SceneObject& o) { o.SetLayer(layer); });
}

void SceneObjectExtensions::ChangeTagRecursively(engine::SceneObject& obj, const std::string& tag) {
    // The tag can be captured by reference because the walk finishes before this call returns.
    ApplyOnChildrenRecursively(&obj, [&tag](engine::SceneObject& o) { o.SetTag(tag); });
}

std::string SceneObjectExtensions::GetSceneFullPath(const engine::SceneObject& obj) {
    std::string path = "/" + obj.Name();
    // Climbs to the root, putting each name in front: "/Leaf" becomes "/Mid/Leaf", then
    // "/Root/Mid/Leaf".
    for (const engine::Transform* t = obj.GetTransform().Parent(); t; t = t->Parent())
        path.insert(0, "/" + t->Owner().Name());
    return path;
}

}  // namespace game
