/*
 * Builds meshes from a few shared pieces: quads, rings of vertices swept around Y, and flat discs.
 * Each builder appends vertices with normals and uvs, and joins them by index without caring about
 * winding. A later pass then flips the triangles that face inward, so it has to run once all
 * indices are in place. Finish comes last, because the colours and bounds depend on the complete
 * vertex list. RoundedBody reuses a finished capsule and adds a blend shape to it.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Makes every triangle wind so that its face normal points away from `center`.
void OrientOutward(Mesh& m, const Vec3& center) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.vertices[m.indices[i]];
        const Vec3& b = m.vertices[m.indices[i + 1]];
        const Vec3& c = m.vertices[m.indices[i + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        // From the centre to the triangle's centroid. This tells outside from inside only if the
        // shape bulges away from the centre everywhere, as the convex shapes built here do.
        Vec3 out = (a + b + c) / 3.0f - center;
        // Swapping two corners reverses the winding. A triangle with no area has a zero normal and
        // is left as it is.
        if (glm::dot(n, out) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

void Finish(Mesh& m, const char* name) {
    m.name = name;
    m.colors.assign(m.vertices.size(), Color{});
    m.RecalculateBounds();
}

void Quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The corners must follow the quad's outline, since both triangles share the diagonal from a
    // to c.
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Rows of rings around Y: each row is (y, ring radius, normal's vertical part, normal's
// radial part, v).
struct Row {
    float y, radius, ny, nr, v;
};

void Lathe(Mesh& m, const std::vector<Row>& rows, int segments) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const Row& r : rows) {
        // One vertex more than there are segments: the last repeats the first position with u = 1
        // instead of 0, so the texture doesn't run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            Vec3 radial(std::cos(phi), 0, std::sin(phi));
            m.vertices.push_back(radial * r.radius + Vec3(0, r.y, 0));
            m.normals.push_back(math::Normalized(radial * r.nr + Vec3(0, r.ny, 0)));
            m.uv.emplace_back(static_cast<float>(j) / static_cast<float>(segments), r.v);
        }
    }
    auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rows.size(); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // Corners of one cell between row i and the next. With 3 segments the stride is 4, so
            // i = 1, j = 2 gives a = 6, b = 7, c = 11, d = 10, all counted from base.
            std::uint32_t a = base + i * stride + j, b = a + 1, c = a + stride + 1, d = a + stride;
            Quad(m, a, b, c, d);
        }
}

// A flat disc at height y facing up (ny = 1) or down (ny = -1).
void Cap(Mesh& m, float y, float radius, float ny, int segments) {
    // The disc gets vertices of its own, even where it meets a side wall, because its normals
    // point along Y and the wall's point outward.
    auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.emplace_back(0, y, 0);
    m.normals.emplace_back(0, ny, 0);
    m.uv.emplace_back(0.5f, 0.5f);
    for (int j = 0; j <= segments; ++j) {
        float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        m.vertices.emplace_back(std::cos(phi) * radius, y, std::sin(phi) * radius);
        m.normals.emplace_back(0, ny, 0);
        m.uv.emplace_back(0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi));
    }
    // A fan around the centre vertex. The rim starts at center + 1 and has segments + 1 vertices,
    // so the last triangle needs no wrap-around.
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j)
        m.indices.insert(m.indices.end(), {center, center + 1 + j, center + 2 + j});
}

// Half-sphere rows from a pole to the equator, lifted by `shift`.
void Hemisphere(std::vector<Row>& rows, float radius, float shift, int rings, bool top, float v0, float v1) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        // The angle from +Y: 0 to 90 degrees for the top half, 90 to 180 for the bottom. Rows thus
        // run downward in both halves and can be joined in one list. `rings` must be at least 1,
        // as it divides above.
        float theta = top ? t * kPi * 0.5f : kPi * 0.5f + t * kPi * 0.5f;
        rows.push_back({std::cos(theta) * radius + shift, std::sin(theta) * radius, std::cos(theta),
                        std::sin(theta), v0 + (v1 - v0) * t});
    }
}

}  // namespace

Mesh MeshFactory::Box(const Vec3& size) {
    Mesh m;
    Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float s : {1.0f, -1.0f}) {
            Vec3 n = axes[a] * s;
            Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            // Four new vertices per face keep the edges hard: 24 vertices and 12 triangles in all.
            auto base = static_cast<std::uint32_t>(m.vertices.size());
            const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const Vec2& c : corners) {
                // The bracket is a corner of a cube from -1 to 1, scaled per axis by the half
                // size. For size (2, 4, 6), the +X face's corner (-1, 1) is (1, -1, 1) * (1, 2, 3)
                // = (1, -2, 3).
                m.vertices.push_back((n + u * c.x + v * c.y) * h);
                m.normals.push_back(n);
                m.uv.emplace_back((c.x + 1) * 0.5f, (c.y + 1) * 0.5f);
            }
            Quad(m, base, base + 1, base + 2, base + 3);
        }
    OrientOutward(m, Vec3(0));
    Finish(m, "Box");
    return m;
}

Mesh MeshFactory::Sphere(float radius, int segments, int rings) {
    Mesh m;
    segments = std::max(segments, 3);
    // At least two, so that each half gets a ring of its own.
    rings = std::max(rings, 2);
    std::vector<Row> rows;
    Hemisphere(rows, radius, 0, rings / 2, true, 1.0f, 0.5f);
    rows.pop_back();  // the equator row is shared by both halves
    // Takes the rest of an odd count: 5 rings split into 2 above and 3 below, giving 6 rows and 5
    // bands.
    Hemisphere(rows, radius, 0, rings - rings / 2, false, 0.5f, 0.0f);
    Lathe(m, rows, segments);
    OrientOutward(m, Vec3(0));
    Finish(m, "Sphere");
    return m;
}

Mesh MeshFactory::Cylinder(float radius, float height, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    // Both rows have purely horizontal normals, so the wall shades as round and not as tapering
    // towards the caps.
    Lathe(m, {{h, radius, 0, 1, 1}, {-h, radius, 0, 1, 0}}, segments);
    Cap(m, h, radius, 1, segments);
    Cap(m, -h, radius, -1, segments);
    OrientOutward(m, Vec3(0));
    Finish(m, "Cylinder");
    return m;
}

Mesh MeshFactory::Capsule(float radius, float height, int segments, int rings) {
    Mesh m;
    segments = std::max(segments, 3);
    int half = std::max(rings / 2, 1);
    // Half the length of the straight middle: radius 0.5 and height 2 give 0.5. A height under
    // twice the radius gives 0, which leaves a plain sphere.
    float shift = std::max(0.0f, height * 0.5f - radius);
    std::vector<Row> rows;
    // The two equator rows differ when there is a straight middle; that quad strip is it.
    Hemisphere(rows, radius, shift, half, true, 1.0f, 0.55f);
    Hemisphere(rows, radius, -shift, half, false, 0.45f, 0.0f);
    Lathe(m, rows, segments);
    // Convex and centred: outward from the axis point at each triangle's height.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.vertices[m.indices[i]];
        const Vec3& b = m.vertices[m.indices[i + 1]];
        const Vec3& c = m.vertices[m.indices[i + 2]];
        Vec3 centroid = (a + b + c) / 3.0f;
        // Clamping picks the cap's own centre for triangles on a cap, and the point at the same
        // height for those in the middle.
        Vec3 axisPoint(0, std::clamp(centroid.y, -shift, shift), 0);
        if (glm::dot(glm::cross(b - a, c - a), centroid - axisPoint) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    Finish(m, "Capsule");
    return m;
}

Mesh MeshFactory::Plane(float width, float depth, int subdivisions) {
    Mesh m;
    int n = std::max(subdivisions, 1);
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(n);
            float v = static_cast<float>(i) / static_cast<float>(n);
            m.vertices.emplace_back((u - 0.5f) * width, 0, (v - 0.5f) * depth);
            m.normals.emplace_back(0, 1, 0);
            m.uv.emplace_back(u, v);
        }
    auto stride = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
            std::uint32_t a = i * stride + j;
            // Neighbouring cells share vertices, so 2 subdivisions give 9 vertices and 8
            // triangles.
            Quad(m, a, a + stride, a + stride + 1, a + 1);
        }
    // The reference point lies below the plane, so "outward" means up for every triangle.
    OrientOutward(m, Vec3(0, -1, 0));
    Finish(m, "Plane");
    return m;
}

Mesh MeshFactory::RoundedBody(float radius, float height, float fatness) {
    Mesh m = Capsule(radius, height, 20, 12);
    m.name = "RoundedBody";
    std::vector<Vec3> delta(m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        // Full along the straight middle, fading over the caps to nothing at the poles.
        Vec3 n = m.normals[i];
        // On the straight middle n.y is 0 and the profile is 1. On a cap, n.y = 0.6 gives 0.64, so
        // with radius 0.5 and fatness 0.6 the vertex moves 0.3 * 0.64 = 0.192 at full weight.
        float profile = 1.0f - n.y * n.y;
        delta[i] = math::Normalized(Vec3(n.x, 0, n.z)) * (radius * fatness * profile);
    }
    // No normal deltas are passed, so the shape changes positions only.
    m.AddBlendShape("fat", std::move(delta));
    return m;
}

}  // namespace engine
