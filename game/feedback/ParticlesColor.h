#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// Gives every particle system of its object and active descendants one start colour.
class ParticlesColor : public engine::Component {
public:
    engine::Color color{1, 1, 1, 1};

    // Stores the colour and gives it to the systems (gathered on first use, then kept).
    void UpdateColor(engine::Color newColor);

    void Start() override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
};

}  // namespace game
