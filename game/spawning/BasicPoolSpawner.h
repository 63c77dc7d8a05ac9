#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class DistributionPool;
class ObjectPoolControllerContainerVariable;

// Takes one copy from the current pool whenever an event asks, of a kind drawn from the
// DistributionPool on the same object, and puts it at its own place (or under a given
// transform).
class BasicPoolSpawner : public engine::Component {
public:
    ObjectPoolControllerContainerVariable* currentPool = nullptr;  // the scene's pool
    engine::Ref<DistributionPool> distributionPool;                 // found on this object at start

    void Start() override;

    // Under this spawner, staying its child.
    void Spawn();
    // Placed as this spawner is, then left at the scene root.
    void SpawnButNotParent();
    engine::SceneObject* SpawnRes();
    engine::SceneObject* SpawnButNotParentRes();
    // Under `t` at its origin with no rotation; with the copy's own scale for a UI element,
    // else this spawner's local scale. Without keepParent the copy is then detached to the
    // scene root where it stands. Activates the copy and returns it (null when the pool had
    // no copy to give).
    engine::SceneObject* SpawnAt(engine::Transform& t, bool keepParent);
};

}  // namespace game
