#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// Switches the emission of a list of particle systems; particles already out live on.
class ParticlesStopper : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void StartParticles();
    void StopParticles();

private:
    void SetEmission(bool on);
};

}  // namespace game
