#include "content/scenes/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace content {

using namespace engine;

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}

void MeshBuilder::Vertex(const Vec3& p, const Vec3& n, const Color& c, const Mat4& place) {
    mesh_.vertices.emplace_back(place * Vec4(p, 1));
    // The inverse transpose keeps normals perpendicular under uneven scaling: with a scale of (2,
    // 1, 1), normal (1, 1, 0) turns towards (0.5, 1, 0). `place` must be invertible, so no axis
    // may be scaled to zero.
    mesh_.normals.push_back(math::Normalized(Vec3(glm::transpose(glm::inverse(glm::mat3(place))) * n)));
    mesh_.colors.push_back(c);
    mesh_.uv.emplace_back(0.5f, 0.5f);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3& pa = mesh_.vertices[a];
    const Vec3& pb = mesh_.vertices[b];
    const Vec3& pc = mesh_.vertices[c];
    // Callers may list corners in either order, but their vertices must already be added. Since
    // placed positions and normals are compared, a mirroring matrix also comes out right.
    const Vec3 facing = mesh_.normals[a] + mesh_.normals[b] + mesh_.normals[c];
    const Vec3 face = glm::cross(pb - pa, pc - pa);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate: a closed pole
    if (glm::dot(face, facing) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

MeshBuilder& MeshBuilder::Lathe(const std::vector<Ring>& rings, const std::vector<Color>& colours, int segments,
                                const Mat4& place, float arcDegrees) {
    const float arc = arcDegrees >= 360 ? kTwoPi : glm::radians(arcDegrees);
    if (rings.size() < 2 || colours.empty()) return *this;
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // The profile's slope gives the normal: across the neighbouring rings.
        const Ring& lo = rings[r == 0 ? 0 : r - 1];
        const Ring& hi = rings[r + 1 < rings.size() ? r + 1 : r];
        Vec2 tangent(hi.second - lo.second, hi.first - lo.first);
        Vec2 n2 = glm::length(tangent) > 1e-6f ? Vec2(tangent.y, -tangent.x) / glm::length(tangent) : Vec2(1, 0);
        const Color& colour = colours[std::min(r, colours.size() - 1)];
        for (int s = 0; s <= segments; ++s) {
            const float a = arc * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir(std::sin(a), 0, std::cos(a));
            Vertex(dir * rings[r].second + Vec3(0, rings[r].first, 0), dir * n2.x + Vec3(0, n2.y, 0), colour, place);
        }
    }
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = base + r * columns + s, b = a + 1, c = a + columns, d = c + 1;
            Triangle(a, c, d);
            Triangle(a, d, b);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Ellipsoid(const Vec3& centre, const Vec3& radii, const Color& colour, int segments,
                                    int rings, const Quat& rotation) {
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(rings) - 0.5f);
        profile.emplace_back(std::sin(a), std::cos(a));
    }
    // The cosine of a rounded half pi is not exactly 0, so the poles are closed by hand; Triangle
    // then drops the empty halves of the quads there.
    profile.front().second = profile.back().second = 0;
    // Applied right to left: the unit sphere is scaled, turned, then moved.
    Mat4 place = glm::translate(Mat4(1), centre) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), radii);
    return Lathe(profile, {colour}, segments, place);
}

MeshBuilder& MeshBuilder::Torus(float radius, float tube, const Color& colour, int segments, int sides,
                                const Mat4& place, float arcDegrees) {
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    const float arc = glm::radians(arcDegrees);
    for (int s = 0; s <= segments; ++s) {
        const float a = arc * static_cast<float>(s) / static_cast<float>(segments);
        const Vec3 out(std::sin(a), 0, std::cos(a));
        for (int k = 0; k <= sides; ++k) {
            const float b = kTwoPi * static_cast<float>(k) / static_cast<float>(sides);
            const Vec3 n = out * std::cos(b) + Vec3(0, std::sin(b), 0);
            // `tube` acts as the tube's radius: radius 1 with tube 0.2 spans 0.8 to 1.2 from the
            // axis. An arc under 360 leaves both ends open.
            Vertex(out * radius + n * tube, n, colour, place);
        }
    }
    const auto column = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(sides); ++k) {
            const std::uint32_t a = base + s * column + k, b = a + 1, c = a + column, d = c + 1;
            Triangle(a, c, d);
            Triangle(a, d, b);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Box(const Vec3& centre, const Vec3& size, const Color& colour, const Quat& rotation) {
    // The faces below are those of a cube from -1 to 1, hence half the size as the scale.
    Mat4 place = glm::translate(Mat4(1), centre) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), size * 0.5f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0), u(0), v(0);
            n[axis] = side;
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
            // Each face has its own four vertices, so the edges stay sharp.
            for (Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) Vertex(n + u * c.x + v * c.y, n, colour, place);
            Triangle(base, base + 1, base + 2);
            Triangle(base, base + 2, base + 3);
        }
    return *this;
}

MeshBuilder& MeshBuilder::Prism(const std::vector<Vec2>& outline, float depth, const Color& colour, const Mat4& place) {
    const std::size_t n = outline.size();
    if (n < 3) return *this;
    const float h = depth * 0.5f;
    Vec2 centre(0);
    // The fans start at the average of the corners, so every edge of the outline must be in plain
    // view from that point.
    for (const Vec2& p : outline) centre += p / static_cast<float>(n);
    for (float side : {-1.0f, 1.0f}) {  // the two faces, fanned from the centre
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        const Vec3 normal(0, 0, side);
        Vertex(Vec3(centre, side * h), normal, colour, place);
        for (const Vec2& p : outline) Vertex(Vec3(p, side * h), normal, colour, place);
        for (std::uint32_t i = 0; i < n; ++i)
            Triangle(base, base + 1 + i, base + 1 + static_cast<std::uint32_t>((i + 1) % n));
    }
    for (std::size_t i = 0; i < n; ++i) {  // the rim, one flat quad per edge
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const Vec2 e = b - a;
        // Points outward only for a counter-clockwise outline: a bottom edge running along +X
        // gives (0, -1, 0).
        const Vec3 normal = math::Normalized(Vec3(e.y, -e.x, 0));
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (const Vec3& p : {Vec3(a, -h), Vec3(b, -h), Vec3(b, h), Vec3(a, h)}) Vertex(p, normal, colour, place);
        Triangle(base, base + 1, base + 2);
        Triangle(base, base + 2, base + 3);
    }
    return *this;
}

Mesh MeshBuilder::Build(const char* name) {
    Mesh m = std::move(mesh_);
    // Leaves the builder empty and ready for another mesh.
    mesh_ = Mesh{};
    m.name = name;
    m.RecalculateBounds();
    return m;
}

}  // namespace content
