/*
 * Picks one material of the object's renderer at start-up and writes randomly drawn values into
 * its shader properties. Start finds and keeps the material, and the Apply methods then work on
 * that kept instance, drawing afresh at each call. Until Start has succeeded there is no material
 * and they do nothing.
 */
#include "game/feedback/MaterialRandomProperties.h"

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/util/ListExtensions.h"

namespace game {

void MaterialRandomProperties::Start() {
    engine::Renderer* renderer = Owner().GetComponent<engine::MeshRenderer>();
    // A plain mesh renderer wins; the skinned one is tried only in its absence.
    if (!renderer) renderer = Owner().GetComponent<engine::SkinnedMeshRenderer>();
    // Valid indices run from 0 to the count less one: with 2 materials, 0 and 1 pass while -1 and
    // 2 throw. Throwing here leaves currentMaterial unset.
    if (!renderer || materialIndex < 0 || materialIndex >= renderer->MaterialCount()) throw engine::Error(kInitError);
    currentMaterial = renderer->GetMaterials()[static_cast<std::size_t>(materialIndex)];
    ApplyColors();
    ApplyInts();
    ApplyFloats();
}

void MaterialRandomProperties::Reapply() {
    ApplyColors();
    ApplyInts();
    ApplyFloats();
    ApplyTextures();
}

void MaterialRandomProperties::ApplyColors() {
    if (!currentMaterial) return;
    for (const MaterialColor& p : colorProperties) {
        // Each channel gets its own draw and alpha stays 1, so the result is opaque; otherwise one
        // of the listed colours is taken whole.
        if (p.fullRandom) {
            const float r = engine::Random::Value();
            const float g = engine::Random::Value();
            const float b = engine::Random::Value();
            currentMaterial->SetColor(p.name, engine::Color{r, g, b, 1});
        } else {
            currentMaterial->SetColor(p.name, ListExtensions::GetRandomItem(p.values));
        }
    }
}

void MaterialRandomProperties::ApplyInts() {
    if (!currentMaterial) return;
    for (const MaterialInt& p : intProperties) currentMaterial->SetInt(p.name, ListExtensions::GetRandomItem(p.values));
}

void MaterialRandomProperties::ApplyFloats() {
    if (!currentMaterial) return;
    for (const MaterialFloat& p : floatProperties)
        currentMaterial->SetFloat(p.name, ListExtensions::GetRandomItem(p.values));
}

void MaterialRandomProperties::ApplyTextures() {
    if (!currentMaterial) return;
    for (const MateriaTexture& p : textureProperties)
        currentMaterial->SetTexture(p.name, ListExtensions::GetRandomItem(p.values));
}

}  // namespace game
