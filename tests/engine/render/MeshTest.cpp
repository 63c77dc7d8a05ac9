/*
 * Checks generated meshes for matching buffers, outward winding and correct bounds, then normal
 * recalculation, validation messages and blend shapes. The factory's meshes are examined directly;
 * only the blend shape test needs a world, because there a skinned renderer bakes the deformed
 * vertices.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

// One row of the shape table. The size is that of the whole bounding box, so a sphere of radius
// 0.5 expects 1 on each axis.
struct Shape {
    const char* label;
    Mesh mesh;
    Vec3 size;
};

// Every generated shape is well formed, wound to face outward and bounded by its size.
TEST(MeshTest, GeneratedShapesAreWellFormedAndFaceOutward) {
    const Shape shapes[] = {
        {"box", MeshFactory::Box({2, 1, 3}), {2, 1, 3}},
        {"sphere", MeshFactory::Sphere(0.5f), {1, 1, 1}},
        {"cylinder", MeshFactory::Cylinder(0.5f, 2), {1, 2, 1}},
        {"capsule", MeshFactory::Capsule(0.5f, 2), {1, 2, 1}},
        {"plane", MeshFactory::Plane(10, 4, 3), {10, 0, 4}},
        {"rounded body", MeshFactory::RoundedBody(0.5f, 1.4f), {1, 1.4f, 1}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.label);
        const Mesh& m = s.mesh;
        EXPECT_EQ(m.Validate(), "");
        EXPECT_GT(m.TriangleCount(), 0);
        EXPECT_EQ(m.normals.size(), m.vertices.size());
        EXPECT_EQ(m.uv.size(), m.vertices.size());
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.bounds.Size()[k], s.size[k], 1e-4f);
        int inward = 0;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const Vec3 &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
            Vec3 face = glm::cross(b - a, c - a);
            if (glm::length(face) < 1e-8f) continue;  // a pole's sliver
            // The order of the corners decides which way the cross product points; a result of
            // zero or less against the first corner's normal means the triangle faces inward.
            if (glm::dot(face, m.normals[m.indices[i]]) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(MeshTest, RecalculatedNormalsFollowTheWinding) {
    Mesh m = MeshFactory::Plane(2, 2, 1);
    // Cleared so that the factory's own normals cannot satisfy the check below.
    m.normals.clear();
    m.RecalculateNormals();
    for (const Vec3& n : m.normals) EXPECT_EQ(n, Vec3(0, 1, 0));
}

TEST(MeshTest, ValidateNamesTheFault) {
    Mesh m = MeshFactory::Box();
    // Three indices go in, so the list still describes whole triangles and 999 is its only fault.
    m.indices.push_back(999);
    m.indices.push_back(0);
    m.indices.push_back(1);
    EXPECT_EQ(m.Validate(), "index out of range");
    m = MeshFactory::Box();
    m.uv.pop_back();
    EXPECT_EQ(m.Validate(), "uv count differs from vertices");
}

TEST(MeshTest, BlendShapeWeightsDeformTheBodyFromZeroToHundred) {
    World world;
    auto body = std::make_shared<Mesh>(MeshFactory::RoundedBody(0.5f, 1.4f, 0.6f));
    ASSERT_EQ(body->GetBlendShapeIndex("fat"), 0);
    auto& smr = world.CreateObject("Racer").AddComponent<SkinnedMeshRenderer>(
        [&](SkinnedMeshRenderer& r) { r.mesh = body; });

    // Gives the largest distance of a baked vertex from the vertical axis; y is left out, so
    // height has no effect.
    auto waist = [&] {
        std::vector<Vec3> baked;
        smr.BakeVertices(baked);
        float widest = 0;
        for (const Vec3& v : baked) widest = std::max(widest, glm::length(Vec2(v.x, v.z)));
        return widest;
    };
    EXPECT_NEAR(waist(), 0.5f, 1e-3f);
    smr.SetBlendShapeWeight(0, 50);
    EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(0), 50);
    // Full weight widens the waist by 0.3, so weight 50 adds 0.3 * 50 / 100 = 0.15 to the radius
    // of 0.5.
    EXPECT_NEAR(waist(), 0.5f + 0.15f, 0.01f);
    smr.SetBlendShapeWeight(0, 100);
    EXPECT_NEAR(waist(), 0.5f + 0.3f, 0.01f);

    LogCapture log;
    smr.SetBlendShapeWeight(3, 10);
    smr.SetBlendShapeWeight(-1, 10);
    EXPECT_FLOAT_EQ(smr.GetBlendShapeWeight(3), 0);
    // Two bad indices, one too high and one negative, leave a single warning between them.
    EXPECT_EQ(log.Texts("warning").size(), 1u);
}

}  // namespace
