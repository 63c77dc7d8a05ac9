/*
 * Stores blend-shape weights lazily and hands them to the mesh when vertices are baked. The list
 * stays empty until the first valid weight is set, and reading an entry it does not have gives 0.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Without a mesh the count is 0, so every index takes the warning path and no weight is
    // stored.
    int count = mesh ? mesh->BlendShapeCount() : 0;
    if (index < 0 || index >= count) {
        if (!warned_) {
            warned_ = true;
            Log::Warning("SkinnedMeshRenderer on '" + Owner().Name() + "': no blend shape " + std::to_string(index) + ".");
        }
        return;
    }
    if (weights_.size() < static_cast<std::size_t>(count)) weights_.resize(static_cast<std::size_t>(count), 0.0f);
    weights_[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::BakeVertices(std::vector<Vec3>& out) const {
    if (!mesh) {
        out.clear();
        return;
    }
    mesh->BlendVertices(weights_, out);
}

}  // namespace engine
