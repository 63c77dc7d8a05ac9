#pragma once
#include "engine/core/Asset.h"

namespace game {

// Spring constants tuned by the authors for springy effects; a container of values only.
class SpringValuesVariable : public engine::Asset {
public:
    float frequencyHz = 0;          // oscillations per second
    float halfLife = 0;             // seconds for the swing to halve
    float deltaTimeMultiplier = 0;  // scales the frame time fed to the spring

    float FrequencyHz() const { return frequencyHz; }
    float HalfLife() const { return halfLife; }
    float DeltaTimeMultiplier() const { return deltaTimeMultiplier; }
};

}  // namespace game
