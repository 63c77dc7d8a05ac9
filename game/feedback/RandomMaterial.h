#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

// Puts a random material of a list into one slot of its renderer.
class RandomMaterial : public engine::Component {
public:
    static constexpr const char* kNoRenderer = "No renderer found.";
    static constexpr const char* kNoMaterial = "No material to choose from.";

    std::vector<std::shared_ptr<engine::Material>> materials;  // the candidates
    bool useSpecificIndex = false;  // replace slot `index` instead of slot 0
    int index = 0;

    // Slot `index` (or 0) gets a copy of a random candidate, the renderer's own: changing it
    // later through the renderer leaves the candidate, shared by others, alone.
    void Apply();

    void Start() override;

private:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
};

}  // namespace game
