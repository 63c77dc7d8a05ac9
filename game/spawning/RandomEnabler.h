#pragma once
#include "engine/core/Component.h"

namespace game {

// Switches its own object off, with a given probability, each time it is enabled.
class RandomEnabler : public engine::Component {
public:
    float percentageDisabling = 0;  // probability of switching off, 0 to 1 (not a percentage)

    void OnEnable() override;
};

}  // namespace game
