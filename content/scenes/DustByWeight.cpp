/*
 * Blends both dust settings linearly by the clamped weight: at 0.5 the default ranges give 13
 * puffs per second of 0.25 m.
 */
#include "content/scenes/DustByWeight.h"

#include "engine/render/ParticleSystem.h"
#include "game/race/CharacterEatController.h"

namespace content {

void DustByWeight::LateUpdate() {
    if (!eat || !dust) return;
    const float w = engine::math::Clamp01(eat->Weight());
    dust->rateOverTime = rateRange.x + (rateRange.y - rateRange.x) * w;
    dust->startSize = sizeRange.x + (sizeRange.y - sizeRange.x) * w;
}

}  // namespace content
