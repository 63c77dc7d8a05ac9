#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {
class CharacterEatController;
}

namespace content {

// A running racer's dust grows with its weight: a light racer leaves a wisp, a full one a
// cloud of big puffs, so the speed that weight brings shows at a glance.
class DustByWeight : public engine::Component {
public:
    engine::Ref<game::CharacterEatController> eat;
    engine::Ref<engine::ParticleSystem> dust;
    engine::Vec2 rateRange{4, 22};        // puffs per second at weight 0 (x) and 1 (y)
    engine::Vec2 sizeRange{0.18f, 0.32f};  // metres at weight 0 (x) and 1 (y)

    void LateUpdate() override;
};

}  // namespace content
