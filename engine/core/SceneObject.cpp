/*
 * Derives an object's effective active state from its own flag and its ancestors' flags, and
 * passes possible changes on to the world together with the state before them.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, Scene& scene, std::string name)
    : Object(std::move(name)), world_(&world), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components go first, while the object they point at is still whole.
    while (!components_.empty()) components_.pop_back();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->Owner().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, because it can't be recovered afterwards. Under an inactive
    // parent it is false both before and after.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    world_->OnActiveInHierarchyMaybeChanged(*this, was);
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    world_->OnActiveInHierarchyMaybeChanged(*this, wasActiveInHierarchy);
}

void SceneObject::ComponentAdded(Component& c) { world_->OnComponentAdded(c); }

}  // namespace engine
