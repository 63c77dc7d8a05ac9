/*
 * Captures the materials and their colours at start, then alternates them with flickerColor.
 * Flicker shows the first flash at once and resets the counters; Update makes the later switches
 * and ends on the captured colours. Start must run first, as it fills both lists.
 */
#include "game/feedback/FlickerRenderer.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

void FlickerRenderer::Start() {
    engine::Renderer* renderer = Owner().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = Owner().GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer) throw engine::Error("No renderer found.");
    currentMaterials = renderer->GetMaterials();
    initialColors.clear();
    // An empty slot still gets an entry, because SetInitialColors pairs the two lists by index.
    for (const auto& m : currentMaterials) initialColors.push_back(m ? m->Color() : engine::Color{});
    isFlickering = false;
}

void FlickerRenderer::Flicker() {
    // A call during a run starts the count over. Colours are not captured again, so the flicker
    // colour cannot become the initial one.
    nbFlickersDone = 0;
    elapsedTime = 0;
    isFlickering = true;
    isInitialColor = false;
    SetFlickerColor();
}

void FlickerRenderer::Update() {
    if (!isFlickering) return;
    // Time is added after the test, so the switch comes one update after the delay is passed. With
    // a delay of 0.1 and frames of 0.04 s, three updates add up to 0.12 and the fourth switches.
    if (!(elapsedTime > delayBetweenFlickers)) {
        elapsedTime += GetWorld().GetTime().DeltaTime();
        return;
    }
    if (isInitialColor)
        SetFlickerColor();
    else
        SetInitialColors();
    isInitialColor = !isInitialColor;
    ++nbFlickersDone;
    // "Reaches" rather than "equals": a fractional count (2.5 flashes, say) still ends, at the
    // first whole number of switches past it; whole counts end exactly as before.
    if (static_cast<float>(nbFlickersDone) >= 2.0f * nbFlickers) {
        isFlickering = false;
        // An even last switch has just set the flicker colour, and this overrides it in the same
        // update. Two flickers take four switches and show two flashes, the first from Flicker
        // itself.
        SetInitialColors();
    } else {
        elapsedTime = 0;
    }
}

void FlickerRenderer::SetFlickerColor() {
    for (const auto& m : currentMaterials)
        if (m) m->SetColor(flickerColor);
}

void FlickerRenderer::SetInitialColors() {
    for (std::size_t i = 0; i < currentMaterials.size(); ++i)
        if (currentMaterials[i]) currentMaterials[i]->SetColor(initialColors[i]);
}

}  // namespace game
