/*
 * Keeps one GPU copy per mesh, found by the mesh's address and confirmed by its owner. Get uploads
 * on a miss or when the counts have changed, and stores a null copy for a mesh it cannot draw.
 */
#include "platform/MeshCache.h"

#include "engine/core/Log.h"

namespace platform {

namespace {

// Neither control block ordering before the other means both pointers share one. This needs no
// lock and also works once the weak pointer has expired.
bool SameOwner(const std::weak_ptr<engine::Mesh>& a, const std::shared_ptr<engine::Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GpuMesh* MeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it != entries_.end() && SameOwner(it->second.owner, mesh)) {
        const GpuMesh* gpu = it->second.gpu.get();
        // A mesh rebuilt in place with another vertex or index count is uploaded again.
        const bool resized = gpu ? gpu->VertexCount() != mesh->VertexCount() ||
                                       gpu->IndexCount() != static_cast<int>(mesh->indices.size())
                                 : !mesh->indices.empty();
        if (!resized) return it->second.gpu.get();
    }
    Entry entry;
    entry.owner = mesh;
    if (std::string fault = mesh->Validate(); !fault.empty()) {
        engine::Log::Error("Mesh '" + mesh->name + "' cannot be drawn: " + fault);
    } else if (!mesh->indices.empty()) {
        entry.gpu = std::make_unique<GpuMesh>(*mesh);
    }
    GpuMesh* gpu = entry.gpu.get();
    // Replacing an entry frees its former GPU copy, so a pointer from an earlier Get must not be
    // kept.
    entries_[mesh.get()] = std::move(entry);
    return gpu;
}

void MeshCache::Collect() {
    std::erase_if(entries_, [](const auto& kv) { return kv.second.owner.expired(); });
}

}  // namespace platform
