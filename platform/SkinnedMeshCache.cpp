/*
 * Keeps deformed vertices per skinned renderer, keyed by its instance id. VertexArray decides
 * whether the shared mesh will do, the kept buffer is still right, or Deform must rebuild it on
 * the CPU and upload it. Collect then drops entries that have gone undrawn, so it needs the same
 * rising frame number that VertexArray stores. Even the destructor makes GL calls, so the context
 * must outlive the cache.
 */
#include "platform/SkinnedMeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace platform {

namespace {

bool AllZero(const std::vector<float>& weights) {
    return std::all_of(weights.begin(), weights.end(), [](float w) { return w == 0.0f; });
}

}  // namespace

SkinnedMeshCache::~SkinnedMeshCache() {
    for (auto& [id, entry] : entries_) Release(entry);
}

void SkinnedMeshCache::Release(Entry& entry) {
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    if (entry.buffer) glDeleteBuffers(1, &entry.buffer);
    entry.vao = entry.buffer = 0;
    entry.uploaded = false;
}

unsigned SkinnedMeshCache::VertexArray(const engine::SkinnedMeshRenderer& renderer, const GpuMesh& gpu, int frame,
                                       int& uploads) {
    const std::vector<float>& weights = renderer.BlendShapeWeights();
    auto it = entries_.find(renderer.InstanceId());
    if (it == entries_.end()) {
        if (AllZero(weights)) return gpu.VertexArray();  // nothing to deform, nothing to keep
        it = entries_.emplace(renderer.InstanceId(), Entry{}).first;
    }
    Entry& entry = it->second;
    entry.lastFrame = frame;
    if (entry.gpu != &gpu || entry.gpuSerial != gpu.Serial()) {  // first use, or another mesh
        // Zeroes the buffer and vertex array names, which makes Deform create both anew at the new
        // mesh's size.
        Release(entry);
        entry.gpu = &gpu;
        entry.gpuSerial = gpu.Serial();
    }
    if (AllZero(weights)) {
        entry.weights.assign(weights.begin(), weights.end());
        entry.uploaded = false;  // the plain mesh is drawn; deform again when weights return
        return gpu.VertexArray();
    }
    if (!entry.uploaded || entry.weights != weights) {
        entry.weights.assign(weights.begin(), weights.end());
        Deform(renderer, entry);
        ++uploads;
    }
    return entry.vao;
}

void SkinnedMeshCache::Deform(const engine::SkinnedMeshRenderer& renderer, Entry& entry) {
    const engine::Mesh& rest = entry.gpu->Source();
    const engine::Mesh& shaped = *renderer.mesh;
    shaped.BlendVertices(entry.weights, entry.positions);
    entry.normals.assign(rest.normals.begin(), rest.normals.end());
    bool normalsMoved = false;
    for (std::size_t s = 0; s < shaped.blendShapes.size() && s < entry.weights.size(); ++s) {
        const engine::BlendShape& shape = shaped.blendShapes[s];
        // Weights are percentages: 50 adds half of each normal delta. Nothing is clamped here.
        const float w = entry.weights[s] / 100.0f;
        // A shape whose normal deltas do not match the mesh's count is left out, since the loop
        // below indexes both arrays alike.
        if (w == 0.0f || shape.deltaNormals.size() != entry.normals.size()) continue;
        for (std::size_t i = 0; i < entry.normals.size(); ++i) entry.normals[i] += shape.deltaNormals[i] * w;
        normalsMoved = true;
    }
    // Added deltas change a normal's length, so it is brought back to 1; untouched normals skip
    // the work.
    if (normalsMoved)
        for (engine::Vec3& n : entry.normals) n = engine::math::Normalized(n);

    const std::size_t count = std::min(entry.positions.size(), entry.normals.size());
    // Six floats a vertex, position then normal: vertex 2 starts at float 12.
    entry.interleaved.resize(count * 6);
    for (std::size_t i = 0; i < count; ++i) {
        float* out = &entry.interleaved[i * 6];
        const engine::Vec3& p = entry.positions[i];
        const engine::Vec3& n = entry.normals[i];
        out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = n.x, out[4] = n.y, out[5] = n.z;
    }
    const auto bytes = static_cast<GLsizeiptr>(entry.interleaved.size() * sizeof(float));
    if (!entry.buffer) {
        glGenBuffers(1, &entry.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
        glBufferData(GL_ARRAY_BUFFER, bytes, entry.interleaved.data(), GL_DYNAMIC_DRAW);
        entry.vao = entry.gpu->MakeVertexArray(entry.buffer);
    } else {
        // A change of GPU mesh releases the buffer first, so this one was sized for the same mesh
        // and is overwritten in place.
        glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, entry.interleaved.data());
    }
    entry.uploaded = true;
}

void SkinnedMeshCache::Collect(int frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // At frame 10 an entry last used in frame 9 stays and one from frame 8 goes.
        if (it->second.lastFrame < frame - 1) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
