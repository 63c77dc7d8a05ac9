#pragma once
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content {

// Builds one vertex-coloured mesh out of simple solids, so a character or a prop is a single
// mesh (one draw, shared by every copy). Every solid is placed by `place` (a model matrix)
// and wound clockwise seen from outside, as the renderer expects.
class MeshBuilder {
public:
    // One ring of a lathe: its height and its radius.
    using Ring = std::pair<float, float>;

    // A solid of revolution about local Y, from the lowest ring up; a zero radius closes an
    // end. `colours` gives each ring's colour (or one colour for all). Less than a whole turn
    // (`arcDegrees`, from +Z toward +X) leaves a curved sheet, facing out (rings from the
    // top down face in).
    MeshBuilder& Lathe(const std::vector<Ring>& rings, const std::vector<engine::Color>& colours, int segments,
                       const engine::Mat4& place = engine::Mat4(1), float arcDegrees = 360);
    MeshBuilder& Ellipsoid(const engine::Vec3& centre, const engine::Vec3& radii, const engine::Color& colour,
                           int segments = 10, int rings = 6, const engine::Quat& rotation = engine::Quat(1, 0, 0, 0));
    // A ring about local Y: `radius` to the tube's centre, `tube` its thickness.
    MeshBuilder& Torus(float radius, float tube, const engine::Color& colour, int segments, int sides,
                       const engine::Mat4& place = engine::Mat4(1), float arcDegrees = 360);
    MeshBuilder& Box(const engine::Vec3& centre, const engine::Vec3& size, const engine::Color& colour,
                     const engine::Quat& rotation = engine::Quat(1, 0, 0, 0));
    // A flat prism: the outline (in XY, counter-clockwise) pushed `depth` along Z, centred.
    MeshBuilder& Prism(const std::vector<engine::Vec2>& outline, float depth, const engine::Color& colour,
                       const engine::Mat4& place = engine::Mat4(1));

    int VertexCount() const { return static_cast<int>(mesh_.vertices.size()); }
    engine::Mesh& Current() { return mesh_; }
    engine::Mesh Build(const char* name);

private:
    void Vertex(const engine::Vec3& p, const engine::Vec3& n, const engine::Color& c, const engine::Mat4& place);
    // Adds triangle (a, b, c), turned so that it faces along its vertices' normals.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    engine::Mesh mesh_;
};

}  // namespace content
