/*
 * Holds a scene's objects in one flat list and leaves their creation to the world. Roots are the
 * entries whose transform has no parent.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex) {
    objects_.reserve(256);
}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    return world_->CreateObjectIn(*this, std::move(name), parent);
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->GetTransform().Parent()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::Find(std::string_view name) const {
    // An object marked for destruction may still be listed; skipping it lets a later namesake be
    // found.
    for (auto& o : objects_)
        if (o->Name() == name && !o->destroying_) return o.get();
    return nullptr;
}

}  // namespace engine
