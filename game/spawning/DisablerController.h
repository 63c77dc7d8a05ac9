#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InteractionDisablerController;

// Gives a pooled object back when any part of it begins touching a disabling zone: it
// listens to every InteractionDisablerController on its object and active descendants
// while enabled.
class DisablerController : public engine::Component {
public:
    std::vector<engine::Ref<InteractionDisablerController>> interactionDisablerControllers;  // listened to

    void OnEnable() override;
    void OnDisable() override;

private:
    void Disable();

    std::vector<InteractionDisablerController*> found;  // kept so that enabling reuses its memory
};

}  // namespace game
