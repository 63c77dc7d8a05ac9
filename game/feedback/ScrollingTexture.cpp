/*
 * Recomputes the texture's vertical offset from the clock each frame and keeps the horizontal one
 * read at start.
 */
#include "game/feedback/ScrollingTexture.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void ScrollingTexture::Start() {
    currentRenderer = Owner().GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* r = currentRenderer.Get())
        if (const auto material = r->SharedMaterial()) savedOffset = material->MainTextureOffset();
    currentScrollSpeed = scrollSpeed;
}

void ScrollingTexture::Update() {
    if (currentScrollSpeed == 0) return;
    engine::MeshRenderer* r = currentRenderer.Get();
    if (!r) return;
    const auto material = r->SharedMaterial();
    if (!material) return;
    const float t = GetWorld().GetTime().CurrentTime() * currentScrollSpeed;
    // Subtracting the floor wraps into 0 to 1 for negative speeds too: 1.5 gives 0.5 and -0.25
    // gives 0.75, where fmod would return -0.25.
    material->SetMainTextureOffset({std::fmod(savedOffset.x, 1.0f), t - std::floor(t)});
}

}  // namespace game
