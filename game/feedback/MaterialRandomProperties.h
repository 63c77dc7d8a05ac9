#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "game/feedback/MaterialColor.h"
#include "game/feedback/MaterialProperty.h"

namespace game {

// Gives one material instance of its renderer random property values, from candidates per
// property. Start-up applies colours, ints and floats; Reapply adds the textures.
class MaterialRandomProperties : public engine::Component {
public:
    static constexpr const char* kInitError = "Error while initializing material properties.";

    int materialIndex = 0;  // which material of the renderer
    std::vector<MaterialColor> colorProperties;
    std::vector<MaterialInt> intProperties;
    std::vector<MaterialFloat> floatProperties;
    std::vector<MateriaTexture> textureProperties;

    // The renderer's own copy of the chosen material; none until start-up succeeded.
    const std::shared_ptr<engine::Material>& CurrentMaterial() const { return currentMaterial; }

    void Reapply();

    void Start() override;

private:
    void ApplyColors();
    void ApplyInts();
    void ApplyFloats();
    void ApplyTextures();

    std::shared_ptr<engine::Material> currentMaterial;
};

}  // namespace game
