#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// Keeps exactly one object of a list switched on, chosen at random.
class RandomListEnabler : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> objects;  // at least one
    engine::Ref<engine::SceneObject> currentActivated;      // the one switched on

    // Switches every object off, then one at random on.
    void Start() override;
    // Switches the current one off and a random one on (possibly the same again).
    void Change();

private:
    void ActivateRandom();
};

}  // namespace game
