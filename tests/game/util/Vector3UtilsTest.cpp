/*
 * Checks the vector helpers against results worked out by hand and against replayed random draws.
 * The plane and side tests run tables of cases through one loop, with the case's name or inputs in
 * the failure message. The random test sets the seed twice, once for the helper and once for its
 * own draws, so both read the same numbers from the shared generator.
 */
#include "game/util/Vector3Utils.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Error.h"
#include "engine/core/Random.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Compares each component separately, so a failure shows which axis is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& context) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << context;
}

// The expected point is origin + direction * t, with t = dot(point - origin, normal) /
// dot(direction, normal). For the slanted case t = (2 - 10) / -1 = 8, which gives (8, 2, 0). The
// normal's length cancels out: a normal of 4 gives 12 / 8 and a unit one 3 / 2, both 1.5.
struct PlaneCase {
    const char* name;
    Vec3 origin, direction, normal, point, expected;
};

TEST(Vector3UtilsTest, IntersectionVectorPlaneFollowsTheLineBothWays) {
    const PlaneCase cases[] = {
        {"behind the origin (t = -5)", {0, 5, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}},
        {"ahead, slanted", {0, 10, 0}, {1, -1, 0}, {0, 1, 0}, {5, 2, 7}, {8, 2, 0}},
        {"plane across x", {0, 0, 0}, {2, 1, 0}, {1, 0, 0}, {3, 0, 0}, {3, 1.5f, 0}},
        {"normal of any length", {0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {3, 0, 0}, {3, 1.5f, 0}},
        {"origin on the plane", {1, 2, 3}, {0, 0, 1}, {0, 0, -1}, {9, 9, 3}, {1, 2, 3}},
    };
    for (const PlaneCase& c : cases)
        ExpectNear(Vector3Utils::IntersectionVectorPlane(c.origin, c.direction, c.normal, c.point),
                   c.expected, 1e-5f, c.name);
}

TEST(Vector3UtilsTest, IntersectionVectorPlaneRefusesOnlyAnExactlyParallelDirection) {
    try {
        // The direction has no part along the normal, so the divisor is exactly 0 and the call
        // must throw.
        Vector3Utils::IntersectionVectorPlane({0, 5, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0});
        ADD_FAILURE() << "a parallel direction gave a point";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "No point found, vector is parallel to plane");
    }
    // No tolerance: nearly parallel gives a point very far away.
    const Vec3 far = Vector3Utils::IntersectionVectorPlane({0, 5, 0}, {1, 1e-6f, 0}, {0, 1, 0}, {0, 0, 0});
    // Here t = -5 / 1e-6 = -5e6. Floats of that size are 0.5 apart, hence the wide tolerance on x.
    EXPECT_NEAR(far.x, -5e6f, 1.0f);
    EXPECT_NEAR(far.y, 0, 1e-3f);
}

// Only the left side is listed, since the right side must be its exact opposite.
struct SideCase {
    Vec3 v, up, left;
};

TEST(Vector3UtilsTest, LeftAndRightAreCrossProductsOfTheNormalisedInputs) {
    const SideCase cases[] = {
        {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {{0, 0, 5}, {0, 2, 0}, {-1, 0, 0}},  // lengths do not matter
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   // facing right, left is forward
        {{0, 0, -3}, {0, 1, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}},   // a zero direction normalises to zero
        {{0, 0, 1e-6f}, {0, 1, 0}, {0, 0, 0}},
    };
    for (const SideCase& c : cases) {
        const std::string context = engine::math::ToString(c.v) + " up " + engine::math::ToString(c.up);
        // Left is cross(v, up): for forward (0, 0, 1) and up (0, 1, 0) that is (-1, 0, 0). A
        // direction too short to normalise counts as zero, and so do both of its sides.
        ExpectNear(Vector3Utils::Left(c.v, c.up), c.left, 1e-6f, context);
        ExpectNear(Vector3Utils::Right(c.v, c.up), -c.left, 1e-6f, context);
    }
}

TEST(Vector3UtilsTest, DistancesAndAbsoluteValues) {
    // The differences are (3, 4, 0) here and (3, 4) in the next line, so both distances are 5.
    EXPECT_FLOAT_EQ(Vector3Utils::Distance(Vec3(1, 2, 3), Vec3(4, 6, 3)), 5);
    EXPECT_FLOAT_EQ(Vector3Utils::Distance(Vec2(-1, -1), Vec2(2, 3)), 5);
    EXPECT_EQ(Vector3Utils::ToAbs({-1, 2, -0.5f}), Vec3(1, 2, 0.5f));
}

TEST(Vector3UtilsTest, RandomVectorDrawsXThenYThenZWithinTheRange) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        const Vec3 v = Vector3Utils::RandomVector(-2, 3);
        engine::Random::InitState(seed);
        // Each draw has its own statement because C++ leaves the order in which function arguments
        // are evaluated unspecified; drawing inside the Vec3 call could swap the components.
        const float x = engine::Random::Range(-2.0f, 3.0f);
        const float y = engine::Random::Range(-2.0f, 3.0f);
        const float z = engine::Random::Range(-2.0f, 3.0f);
        // The same seed and order give the same floats, so no tolerance is needed.
        EXPECT_EQ(v, Vec3(x, y, z));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(v[i], -2.0f);
            EXPECT_LE(v[i], 3.0f);
        }
    }
}

}  // namespace
}  // namespace game
