#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// Slides the main texture of its renderer's own material at a steady speed (water, belts,
// dashed lines). Only this renderer's material instance moves.
class MaterialOffsetter : public engine::Component {
public:
    bool offsetOnStart = true;
    engine::Vec2 speed{0};  // texture units per second of scaled time

    engine::MeshRenderer* CurrentMeshRenderer();
    engine::LineRenderer* CurrentLineRenderer();
    // The first material instance of the mesh renderer, else of the line renderer, else none.
    std::shared_ptr<engine::Material> CurrentMaterial();
    bool IsOffsetting() const { return isOffsetting; }

    void Begin() { isOffsetting = true; }
    void Stop() { isOffsetting = false; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isOffsetting = false;
};

}  // namespace game
