// A look's meshes: drawn in the look's own colours, and swelling with the belly where they
// ride on it while what sits on the head stays.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/LooksFile.h"
#include "content/scenes/CharacterMeshes.h"
#include "content/scenes/LookMeshes.h"

#include <vector>

using namespace content;
using engine::Color;
using engine::Vec3;

namespace {

LookData Caped() {
    LookData look;
    look.id = "caped";
    look.body = {0.2f, 0.35f, 0.9f, 1};
    look.patternKind = "belly";
    look.pattern = {1, 0.85f, 0.2f, 1};  // lighter than the body in red and green
    look.parts = {{"hat", {0.1f, 0.1f, 0.1f, 1}}, {"cape", {0.9f, 0.1f, 0.15f, 1}}};
    return look;
}

// The vertex of `m` nearest to `p` among [from, to).
std::size_t Nearest(const engine::Mesh& m, const Vec3& p, std::size_t from, std::size_t to) {
    std::size_t best = from;
    for (std::size_t i = from; i < to; ++i)
        if (glm::distance(m.vertices[i], p) < glm::distance(m.vertices[best], p)) best = i;
    return best;
}

TEST(LookMeshesTest, TheBodyAndThePartsAreDrawnInTheLooksOwnColours) {
    const LookData look = Caped();
    Color tint;
    const engine::Mesh m = LookMeshes::TintedBody(look, &tint);
    const std::size_t body = m.vertices.size();
    auto drawn = [&](std::size_t i) {
        return Color{m.colors[i].r * tint.r, m.colors[i].g * tint.g, m.colors[i].b * tint.b, 1};
    };
    auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    const Color belly = drawn(Nearest(m, {0, -0.2f, 0.5f}, 0, body));
    const Color back = drawn(Nearest(m, {0, 0, -0.5f}, 0, body));
    EXPECT_TRUE(near(belly, look.pattern)) << belly.r << " " << belly.g << " " << belly.b;
    EXPECT_TRUE(near(back, look.body)) << back.r << " " << back.g << " " << back.b;
    for (const Color& c : m.colors) EXPECT_TRUE(c.r <= 1 && c.g <= 1 && c.b <= 1);
    const engine::Mesh parts = LookMeshes::Parts(look);  // on the white material
    const Color cape = parts.colors[Nearest(parts, {0, -0.3f, -0.7f}, 0, parts.vertices.size())];
    EXPECT_TRUE(near(cape, look.parts[1].colour)) << cape.r << " " << cape.g << " " << cape.b;
}

TEST(LookMeshesTest, WhatRidesOnTheBellySwellsWithItAndTheHatStays) {
    const LookData look = Caped();
    // The body and the parts side by side, as they are drawn.
    engine::Mesh m = LookMeshes::Body(look);
    const engine::Mesh parts = LookMeshes::Parts(look);
    ASSERT_EQ(parts.GetBlendShapeIndex("fat"), 0);
    std::vector<Vec3> delta = m.blendShapes[0].deltaVertices;
    const std::size_t body = m.vertices.size();
    m.vertices.insert(m.vertices.end(), parts.vertices.begin(), parts.vertices.end());
    m.normals.insert(m.normals.end(), parts.normals.begin(), parts.normals.end());
    delta.insert(delta.end(), parts.blendShapes[0].deltaVertices.begin(), parts.blendShapes[0].deltaVertices.end());
    const std::size_t hat = body + static_cast<std::size_t>(LookMeshes::Part(look.parts[0]).VertexCount());
    float hatMoved = 0;
    for (std::size_t i = body; i < hat; ++i) hatMoved = std::max(hatMoved, glm::length(delta[i]));
    EXPECT_EQ(hatMoved, 0) << "the head does not swell";
    // Thin and at the heaviest alike the cape hangs outside the back it covers: every vertex
    // of its outside (facing back) stays behind the body's back at its height.
    const std::size_t cape = m.vertices.size();
    int checked = 0;
    for (const float weight : {0.0f, 1.0f}) {
        for (std::size_t i = hat; i < cape; ++i) {
            const Vec3 p = m.vertices[i] + delta[i] * weight;
            if (std::abs(p.x) > 0.05f || m.normals[i].z > -0.5f) continue;
            for (std::size_t j = 0; j < body; ++j) {
                const Vec3 q = m.vertices[j] + delta[j] * weight;
                if (std::abs(q.x) > 0.05f || q.z > 0 || std::abs(q.y - p.y) > 0.02f) continue;
                EXPECT_LT(p.z, q.z) << "the cape at height " << p.y << " is inside the back at weight " << weight;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 3);
    EXPECT_GT(glm::length(delta[Nearest(m, {0, -0.45f, -0.7f}, hat, cape)]), 0.15f) << "the hem swells out";
}

// What the player wears is drawn on top of a race frame that is near its budget (30,000
// triangles): every shipped look, body and parts, stays within 5,000.
TEST(LookMeshesTest, EveryShippedLookStaysWithinItsTriangles) {
    for (const LookData& look : LooksFile::Load(ContentDirectory() + "/looks.json")) {
        const int body = LookMeshes::Body(look).TriangleCount(), parts = LookMeshes::Parts(look).TriangleCount();
        EXPECT_LE(body + parts, 5000) << look.id << ": body " << body << ", parts " << parts;
        EXPECT_EQ(LookMeshes::Parts(look).Validate(), "") << look.id;
    }
}

}  // namespace
