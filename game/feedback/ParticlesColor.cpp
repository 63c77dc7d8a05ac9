/*
 * Pushes one start colour to the particle systems below its object, at start-up and whenever
 * UpdateColor is called. Systems that no longer exist are skipped.
 */
#include "game/feedback/ParticlesColor.h"

#include "game/util/TransformExtensions.h"

namespace game {

void ParticlesColor::Start() { UpdateColor(color); }

void ParticlesColor::UpdateColor(engine::Color newColor) {
    color = newColor;
    for (const auto& p : TransformExtensions::CachedComponentsInChildren(GetTransform(), particles))
        if (p) p->startColor = color;
}

}  // namespace game
