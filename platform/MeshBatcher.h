#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderScene.h"
#include "platform/DynamicBuffer.h"
#include "platform/LitProgram.h"

namespace engine {
class Material;
}

namespace platform {

struct FrameView;
struct RenderStats;
class MeshCache;
class SkinnedMeshCache;
class TextureCache;

// Draws mesh and skinned-mesh renderers with the lit shader (vertex colours, main colour
// and texture, half-Lambert light, fog). Renderers are culled against the view, sorted so
// that those sharing a mesh and a material sit together, and each such run is one
// instanced draw, its model matrices streamed in one buffer for the whole frame.
// Transparent materials (queue above 2500) come after everything opaque, far to near.
class MeshBatcher {
public:
    MeshBatcher();
    ~MeshBatcher();
    MeshBatcher(const MeshBatcher&) = delete;
    MeshBatcher& operator=(const MeshBatcher&) = delete;

    // Gathers this frame's visible renderers and uploads their matrices.
    void Collect(const engine::RenderScene& scene, const FrameView& view, MeshCache& meshes,
                 SkinnedMeshCache& skinned, int frame, RenderStats& stats);
    void DrawOpaque(const FrameView& view, TextureCache& textures, RenderStats& stats);
    void DrawTransparent(const FrameView& view, TextureCache& textures, RenderStats& stats);

    // This frame's opaque renderers marked `showThrough`, for the silhouette pass: their
    // model matrix is entry `instance` of InstanceBuffer().
    struct ShowThroughItem {
        unsigned vao;
        int indexCount;
        std::size_t instance;
        engine::Color color;  // the material's
    };
    const std::vector<ShowThroughItem>& ShowThrough() const { return showThrough_; }
    unsigned InstanceBuffer() const { return instances_.Id(); }

private:
    struct Item {
        unsigned vao;
        int indexCount;
        const engine::Material* material;
        int queue;
        int sortingOrder;
        float depth;  // distance along the view, for transparent order
        engine::Mat4 model;
        bool showThrough;
    };
    void Draw(std::size_t begin, std::size_t end, const FrameView& view, TextureCache& textures,
              RenderStats& stats);
    // Gives the material to the program it needs (made current, with the frame's view, when
    // it is not `current` already).
    void SetMaterial(const engine::Material* material, const FrameView& view, TextureCache& textures,
                     const LitProgram*& current);

    std::vector<Item> items_;
    std::vector<engine::Mat4> matrices_;
    std::vector<ShowThroughItem> showThrough_;
    std::size_t firstTransparent_ = 0;
    DynamicBuffer instances_;
    std::unique_ptr<LitProgram> plain_;
    std::unique_ptr<LitProgram> textured_;
};

}  // namespace platform
