#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SceneObject;

// Draws a mesh deformed by its blend shapes (and, where a renderer supports it, bones).
// Blend-shape weights run from 0 (the plain mesh) to 100 (the full shape); values outside
// are kept as given and extrapolate.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<SceneObject>> bones;  // optional skeleton, in the mesh's bone order
    Ref<SceneObject> rootBone;

    Kind GetKind() const override { return Kind::SKINNED_MESH; }

    // An index outside the mesh's shapes is ignored with a warning (logged once).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    const std::vector<float>& BlendShapeWeights() const { return weights_; }
    // The mesh's vertices with the current weights applied (empty without a mesh).
    void BakeVertices(std::vector<Vec3>& out) const;

private:
    std::vector<float> weights_;
    bool warned_ = false;
};

}  // namespace engine
