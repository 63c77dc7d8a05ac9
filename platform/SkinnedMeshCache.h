#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"
#include "platform/GpuMesh.h"

namespace platform {

// Each skinned renderer's deformed vertices: its blend shapes applied on the CPU into a
// buffer of its own, redone only when its weights (or its mesh) change. A renderer whose
// weights are all zero draws the shared mesh as it is, and so batches with its like.
class SkinnedMeshCache {
public:
    SkinnedMeshCache() = default;
    ~SkinnedMeshCache();
    SkinnedMeshCache(const SkinnedMeshCache&) = delete;
    SkinnedMeshCache& operator=(const SkinnedMeshCache&) = delete;

    // The vertex array to draw `renderer` with this frame; counts re-uploads in `uploads`.
    unsigned VertexArray(const engine::SkinnedMeshRenderer& renderer, const GpuMesh& gpu, int frame, int& uploads);
    // Frees the buffers of renderers not drawn since the frame before `frame`.
    void Collect(int frame);
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        const GpuMesh* gpu = nullptr;
        std::uint64_t gpuSerial = 0;     // tells a new GPU copy at a freed one's address apart
        std::vector<float> weights;       // what the buffer was last deformed with
        std::vector<engine::Vec3> positions;
        std::vector<engine::Vec3> normals;
        std::vector<float> interleaved;   // upload staging, kept to avoid reallocating
        unsigned buffer = 0, vao = 0;
        int lastFrame = 0;
        bool uploaded = false;
    };
    void Deform(const engine::SkinnedMeshRenderer& renderer, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<std::int64_t, Entry> entries_;
};

}  // namespace platform
