#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/render/Mesh.h"

namespace platform {

// A mesh's triangles on the GPU: positions with normals in one buffer, colours with uvs in
// another, indices in a third, and a vertex array reading them. A skinned renderer keeps
// its own position buffer and vertex array (MakeVertexArray) over the shared rest.
//
// Attribute locations, shared with the lit shader: 0 position, 1 normal, 2 colour, 3 uv,
// 4..7 the instance's model matrix (one column each, advancing per instance).
class GpuMesh {
public:
    static constexpr unsigned kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kModel = 4;
    static constexpr std::size_t kPositionNormalStride = 6 * sizeof(float);

    explicit GpuMesh(const engine::Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Unique over the process, unlike an address, which a later copy may reuse.
    std::uint64_t Serial() const { return serial_; }
    unsigned VertexArray() const { return vao_; }
    int IndexCount() const { return indexCount_; }
    int VertexCount() const { return vertexCount_; }
    // Positions and normals interleaved, as uploaded (the mesh's own normals, or smooth ones
    // made here when it has none): the rest pose a skinned renderer deforms.
    const engine::Mesh& Source() const { return normalised_; }

    // A new vertex array over this mesh's colours, uvs and indices and the positions and
    // normals in `positionNormalBuffer` (same layout). The caller deletes it.
    unsigned MakeVertexArray(unsigned positionNormalBuffer) const;
    // Points the model-matrix attributes of the bound vertex array at `buffer`, starting
    // `byteOffset` bytes in (one 4x4 float matrix per instance).
    static void BindInstanceMatrices(unsigned buffer, std::size_t byteOffset);

private:
    engine::Mesh normalised_;  // keeps what the position buffer holds, for deforming it
    unsigned positionNormal_ = 0, attributes_ = 0, indices_ = 0, vao_ = 0;
    int indexCount_ = 0, vertexCount_ = 0;
    std::uint64_t serial_;
};

}  // namespace platform
