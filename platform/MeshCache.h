#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "platform/GpuMesh.h"

namespace platform {

// GPU copies of the meshes renderers share, one per mesh object, uploaded on first use.
// Once drawn, a mesh's vertices are taken as fixed unless their count changes: to change
// a shape, give the renderer another mesh (or rebuild this one with other counts).
class MeshCache {
public:
    // Null for a mesh that is empty or broken (logged once per mesh).
    GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh);
    // Frees the copies of meshes nobody holds any more.
    void Collect();
    int Size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::weak_ptr<engine::Mesh> owner;  // tells a new mesh at a freed one's address apart
        std::unique_ptr<GpuMesh> gpu;       // null: the mesh cannot be drawn
    };
    std::unordered_map<const engine::Mesh*, Entry> entries_;
};

}  // namespace platform
