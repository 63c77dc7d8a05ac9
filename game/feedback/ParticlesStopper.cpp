/*
 * Turns emission on or off for the listed particle systems, skipping entries whose system is gone.
 */
#include "game/feedback/ParticlesStopper.h"

namespace game {

void ParticlesStopper::StartParticles() { SetEmission(true); }
void ParticlesStopper::StopParticles() { SetEmission(false); }

void ParticlesStopper::SetEmission(bool on) {
    for (const auto& p : particles)
        if (p) p->emissionEnabled = on;
}

}  // namespace game
