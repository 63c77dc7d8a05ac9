/*
 * Scrolls a texture by adding speed times the frame's time to the material's offset while the
 * offsetting flag is set. The renderer and its material are looked up on demand, so an object
 * without either is skipped.
 */
#include "game/feedback/MaterialOffsetter.h"

#include "engine/core/World.h"
#include "game/util/TransformExtensions.h"

namespace game {

engine::MeshRenderer* MaterialOffsetter::CurrentMeshRenderer() {
    return TransformExtensions::CachedComponent(GetTransform(), meshRenderer);
}

engine::LineRenderer* MaterialOffsetter::CurrentLineRenderer() {
    return TransformExtensions::CachedComponent(GetTransform(), lineRenderer);
}

std::shared_ptr<engine::Material> MaterialOffsetter::CurrentMaterial() {
    if (engine::MeshRenderer* mesh = CurrentMeshRenderer()) return mesh->GetMaterial();
    if (engine::LineRenderer* line = CurrentLineRenderer()) return line->GetMaterial();
    return nullptr;
}

void MaterialOffsetter::Start() {
    if (offsetOnStart) Begin();
}

void MaterialOffsetter::Update() {
    // Stopping leaves the offset where it is, so a later Begin slides on from there.
    if (!isOffsetting) return;
    // Scaling by the frame time keeps the speed independent of frame rate: 0.5 units per second
    // over 0.02 s adds 0.01.
    if (const auto material = CurrentMaterial())
        material->SetMainTextureOffset(material->MainTextureOffset() + speed * GetWorld().GetTime().DeltaTime());
}

}  // namespace game
