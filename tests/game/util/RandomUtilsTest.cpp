/*
 * Checks the random helpers by replaying the engine's shared generator. Each test sets a seed,
 * calls the helper, then sets the same seed and makes the expected draws by hand. The results
 * agree only if the helper makes the same draws in the same order, so an extra draw inside a
 * helper would break these tests.
 */
#include "game/util/RandomUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {
namespace {

TEST(RandomUtilsTest, TwoIsOneDrawBelowAHalf) {
    engine::Random::InitState(7);
    std::vector<bool> flips;
    for (int i = 0; i < 200; ++i) flips.push_back(RandomUtils::Two());
    engine::Random::InitState(7);
    int heads = 0;
    for (int i = 0; i < 200; ++i) {
        const bool expected = engine::Random::Range(0.0f, 1.0f) < 0.5f;
        EXPECT_EQ(flips[i], expected) << "flip " << i;
        heads += expected;
    }
    // Both sides have to turn up, or the comparison above would say little about the threshold.
    EXPECT_GT(heads, 0);
    EXPECT_LT(heads, 200);
}

TEST(RandomUtilsTest, RandomPositionOnQuadSpansTheWorldScaleAndIgnoresRotation) {
    engine::World world;
    engine::SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 3, 1});
    engine::SceneObject& quad = world.CreateObject("Quad", &parent.GetTransform());
    // The half extents are 2 along x and 3 along z, taken from the scale's x and y. Round the
    // centre (1, 2, 3) that gives x from -1 to 3 and z from 0 to 6, with y fixed at 2.
    quad.GetTransform().SetLocalScale({2, 2, 1});  // world scale (4, 6, 1)
    quad.GetTransform().SetPosition({1, 2, 3});
    quad.GetTransform().SetRotation(engine::math::Euler(90, 30, 0));  // laid any way: not used

    engine::Random::InitState(11);
    // The extremes start the wrong way round so that the first point replaces them all.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vec3 p = RandomUtils::RandomPositionOnQuad(quad.GetTransform());
        ASSERT_GE(p.x, -1.0f);
        ASSERT_LE(p.x, 3.0f);
        ASSERT_FLOAT_EQ(p.y, 2.0f);
        ASSERT_GE(p.z, 0.0f);
        ASSERT_LE(p.z, 6.0f);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
    // The whole quad is reached, not a strip of it.
    EXPECT_LT(minX, -0.9f);
    EXPECT_GT(maxX, 2.9f);
    EXPECT_LT(minZ, 0.1f);
    EXPECT_GT(maxZ, 5.9f);

    // x is drawn first, z second.
    engine::Random::InitState(3);
    const engine::Vec3 p = RandomUtils::RandomPositionOnQuad(quad.GetTransform());
    engine::Random::InitState(3);
    const float dx = engine::Random::Range(-2.0f, 2.0f);
    const float dz = engine::Random::Range(-3.0f, 3.0f);
    // The offsets are added to the quad's position along the world axes, with no turn by its
    // rotation.
    EXPECT_FLOAT_EQ(p.x, 1 + dx);
    EXPECT_FLOAT_EQ(p.z, 3 + dz);
}

}  // namespace
}  // namespace game
