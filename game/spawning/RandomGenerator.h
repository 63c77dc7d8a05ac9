#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// A random decoration: before its first frame update, with probability `percentage`, one
// random template is copied under this object with a random offset, rotation and scale.
class RandomGenerator : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> templates;  // template objects; at least one
    float percentage = 1;                                      // probability of spawning, 0 to 1
    engine::Vec3 ranges{0};          // half-widths of the random local offset per axis
    engine::Vec3 rotationBounds{0};  // half-widths of the random local Euler angles, degrees
    engine::Vec3 scaleOffsets{0};    // half-widths of the random scale around 1 per axis

    void Start() override;
};

}  // namespace game
