/*
 * Derives bounds and normals from the vertex and index arrays, stores and applies blend shapes,
 * and checks that the arrays agree. Nothing here updates by itself, so bounds and normals have to
 * be recalculated after the vertices change. RecalculateNormals needs indices that are in range,
 * which Validate checks.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    // When names repeat, the first match wins.
    for (std::size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices, std::vector<Vec3> deltaNormals) {
    blendShapes.push_back({std::move(shapeName), std::move(deltaVertices), std::move(deltaNormals)});
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = vertices[indices[i]];
        const Vec3& b = vertices[indices[i + 1]];
        const Vec3& c = vertices[indices[i + 2]];
        // Clockwise winding in a left-handed space: (b - a) x (c - a) points to the front.
        Vec3 n = glm::cross(b - a, c - a);
        // The cross product keeps its length, twice the triangle's area, so larger triangles weigh
        // more in a shared vertex's normal.
        for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (Vec3& n : normals) n = math::Normalized(n);
}

void Mesh::BlendVertices(const std::vector<float>& weights, std::vector<Vec3>& out) const {
    out.resize(vertices.size());
    std::copy(vertices.begin(), vertices.end(), out.begin());
    std::size_t shapes = std::min(weights.size(), blendShapes.size());
    for (std::size_t s = 0; s < shapes; ++s) {
        // Weight 50 gives 0.5, so half of each delta is added; several shapes simply add up.
        float w = weights[s] / 100.0f;
        if (w == 0) continue;
        const auto& d = blendShapes[s].deltaVertices;
        // A shape with fewer deltas than vertices moves only the vertices it covers.
        std::size_t n = std::min(d.size(), out.size());
        for (std::size_t i = 0; i < n; ++i) out[i] += d[i] * w;
    }
}

std::string Mesh::Validate() const {
    std::size_t n = vertices.size();
    // An empty optional channel passes; the first fault found is the one returned.
    if (!normals.empty() && normals.size() != n) return "normals count differs from vertices";
    if (!colors.empty() && colors.size() != n) return "colors count differs from vertices";
    if (!uv.empty() && uv.size() != n) return "uv count differs from vertices";
    if (indices.size() % 3 != 0) return "indices are not whole triangles";
    for (std::uint32_t i : indices)
        if (i >= n) return "index out of range";
    for (const BlendShape& b : blendShapes) {
        if (b.deltaVertices.size() != n) return "blend shape '" + b.name + "' has a wrong vertex count";
        if (!b.deltaNormals.empty() && b.deltaNormals.size() != n)
            return "blend shape '" + b.name + "' has a wrong normal count";
    }
    return {};
}

}  // namespace engine
