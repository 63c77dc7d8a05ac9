/*
 * Manages material slots in two parallel vectors: the materials, and flags for the slots this
 * renderer owns. The shared setters clear the flags, the getters for own materials copy unflagged
 * slots through Own, and the setters for own materials raise the flags so that what was given is
 * not copied. Both vectors must keep the same length, since Own indexes them with one slot number.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

namespace engine {

std::shared_ptr<Material> Renderer::SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(0);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = 0;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), 0);
}

void Renderer::Own(std::size_t slot) {
    // A null slot is skipped before Instantiate and stays unflagged.
    if (owned_[slot] || !materials_[slot]) return;
    materials_[slot] = materials_[slot]->Instantiate();
    owned_[slot] = 1;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (materials_.empty()) return nullptr;
    Own(0);
    return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) Own(i);
    return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which makes sure slot 0 exists and clears its flag.
    owned_[0] = 1;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), 1);
}

void Renderer::OnEnable() { GetWorld().System<RenderScene>().Add(*this); }
void Renderer::OnDisable() { GetWorld().System<RenderScene>().Remove(*this); }

}  // namespace engine
