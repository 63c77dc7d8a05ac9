#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendShape.h"
#include "engine/render/Bounds.h"

namespace engine {

// Plain triangle data, shared by renderers through a shared pointer. Optional channels
// (normals, colours, uvs) are either empty or as long as `vertices`. Triangles wind
// clockwise seen from the front, as suits a left-handed space.
class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<BlendShape> blendShapes;
    Bounds bounds;
    // A lighter copy drawn instead while the mesh is small on screen: its bounding sphere's
    // radius under `lowDetailBelow` of the picture's height. Far food needs a third of its
    // triangles to look the same a few pixels across.
    std::shared_ptr<Mesh> lowDetail;
    float lowDetailBelow = 0;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    int BlendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    int GetBlendShapeIndex(std::string_view shapeName) const;  // -1 when absent
    void AddBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices, std::vector<Vec3> deltaNormals = {});

    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' face normals.
    void RecalculateNormals();
    // Vertices with blend-shape weights (0..100 each, one per shape; missing ones are 0)
    // applied; `out` is resized, so a reused vector does not allocate.
    void BlendVertices(const std::vector<float>& weights, std::vector<Vec3>& out) const;
    // Empty when the channels disagree in length or an index is out of range, else the fault.
    std::string Validate() const;
};

}  // namespace engine
