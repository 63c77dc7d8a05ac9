#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {
class CharacterMoveController;
}

namespace content {

// Rings of foam spread round a racer while it floats after a fall, from the splash until it
// is put back on the course.
class FloatRipples : public engine::Component {
public:
    engine::Ref<game::CharacterMoveController> move;
    engine::Ref<engine::ParticleSystem> ripples;

    void Start() override;
    void OnDestroy() override;

private:
    void OnFall();
    void OnEndFall();
};

}  // namespace content
