#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class World;

// A loaded scene: it owns its scene objects (a flat list; the hierarchy lives in transforms).
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    World& GetWorld() const { return *world_; }

    // A new active object, at the root or under `parent`, with local placement at rest.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    std::vector<SceneObject*> RootObjects() const;
    SceneObject* Find(std::string_view name) const;  // first object with that name

private:
    friend class World;
    World* world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
