#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// What a renderer draws with. Shared materials are the content's, seen by every renderer
// that uses them. GetMaterial() / GetMaterials() give this renderer its own copies on first
// access (each slot once), so changing them touches no other renderer; from then on the
// slot holds the copy, and SharedMaterial() returns it too.
class Renderer : public Component {
public:
    enum class Kind { MESH, SKINNED_MESH, LINE };

    bool castShadows = true;
    bool receiveShadows = true;
    int sortingOrder = 0;  // drawing order among renderers of one material queue
    // Drawn again, flat in its material's colour, where something opaque stands in front of
    // it (the player's racer, always found on the screen).
    bool showThrough = false;

    virtual Kind GetKind() const = 0;

    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    int MaterialCount() const { return static_cast<int>(materials_.size()); }

    // This renderer's own copy of the first material (null when it has none).
    std::shared_ptr<Material> GetMaterial();
    // This renderer's own copies of every material.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // Use `material` as this renderer's own first material (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Own(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<char> owned_;  // per slot: holds this renderer's own copy
};

}  // namespace engine
