#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DistributionSceneObject;

// Makes a new copy of a template drawn from the DistributionSceneObject on the same object,
// as its child at its origin, whenever an event asks.
class BasicSpawner : public engine::Component {
public:
    void Spawn();

private:
    DistributionSceneObject* CurrentDistributionSceneObject();

    engine::Ref<DistributionSceneObject> distributionSceneObject;  // the sibling, cached
};

}  // namespace game
