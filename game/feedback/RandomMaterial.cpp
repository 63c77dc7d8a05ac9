/*
 * Looks up the object's renderer at start-up, then swaps one entry of its material list for a
 * fresh copy of a random candidate. Apply relies on the renderer references that Start fills, and
 * can be called again for a new draw.
 */
#include "game/feedback/RandomMaterial.h"

#include <string>

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "game/util/ListExtensions.h"

namespace game {

void RandomMaterial::Start() {
    meshRenderer = Owner().GetComponent<engine::MeshRenderer>();
    skinnedMeshRenderer = Owner().GetComponent<engine::SkinnedMeshRenderer>();
    if (!meshRenderer && !skinnedMeshRenderer) throw engine::Error(kNoRenderer);
    Apply();
}

void RandomMaterial::Apply() {
    engine::Renderer* renderer = meshRenderer.Get();
    // A mesh renderer wins when the object has both kinds.
    if (!renderer) renderer = skinnedMeshRenderer.Get();
    if (!renderer) throw engine::Error(kNoRenderer);
    if (materials.empty()) throw engine::Error(kNoMaterial);
    const int slot = useSpecificIndex ? index : 0;
    // With two materials only slots 0 and 1 pass.
    if (slot < 0 || slot >= renderer->MaterialCount())
        throw engine::Error("No material slot " + std::to_string(slot) + " on " + Owner().Name() + ".");
    std::vector<std::shared_ptr<engine::Material>> list = renderer->GetMaterials();
    const auto& chosen = ListExtensions::GetRandomItem(materials);
    // An empty entry among the candidates can be drawn too, and leaves the slot null.
    list[static_cast<std::size_t>(slot)] = chosen ? chosen->Instantiate() : nullptr;
    renderer->SetMaterials(std::move(list));
}

}  // namespace game
