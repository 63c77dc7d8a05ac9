#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class PoolSpawner;

// Base of components that hear about each copy the PoolSpawner on their object places
// (positioned, not yet active).
class PoolSpawnerListener : public engine::Component {
public:
    engine::Ref<PoolSpawner> poolSpawner;  // found on this object at start

    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnSpawn(engine::SceneObject& spawnedObject) = 0;
};

}  // namespace game
