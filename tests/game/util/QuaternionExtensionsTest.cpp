/*
 * Checks look rotations and quaternion differences by what they do to vectors and to other
 * rotations. Directions go through LookRotation, and the result is compared as an angle between
 * rotations and then by where it sends the forward and right axes. Differences are checked by
 * composing them back onto the rotation that was taken away.
 */
#include "game/util/QuaternionExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

struct LookCase {
    Vec3 to;
    Vec3 euler;  // expected, in the engine's convention (Z, then X, then Y), degrees
};

TEST(QuaternionExtensionsTest, LookRotationTurnsForwardOntoTheDirectionWithWorldUp) {
    const LookCase cases[] = {
        {{0, 0, 1}, {0, 0, 0}},
        {{1, 0, 0}, {0, 90, 0}},
        {{0, 0, -3}, {0, 180, 0}},
        {{-2, 0, 0}, {0, 270, 0}},
        {{0, -1, 1}, {45, 0, 0}},  // pitching down is a positive x angle
    };
    for (const LookCase& c : cases) {
        const Quat q = QuaternionExtensions::LookRotation(c.to);
        const std::string context = math::ToString(c.to);
        EXPECT_LT(math::Angle(q, math::Euler(c.euler)), 1e-2f)
            << context << " gave " << math::ToString(math::EulerAngles(q));
        const Vec3 forward = math::Rotate(q, {0, 0, 1});
        EXPECT_LT(glm::distance(forward, glm::normalize(c.to)), 1e-5f) << context;
        // The forward check alone would pass with any roll about the line of sight; a right axis
        // with no height rules the roll out.
        EXPECT_NEAR(math::Rotate(q, {1, 0, 0}).y, 0, 1e-5f) << context << ": right stays level";
    }
}

TEST(QuaternionExtensionsTest, LookRotationOfAZeroOrVanishingDirectionIsTheIdentity) {
    // The longest of these is about 4.2e-6, still too short to give a direction, and the identity
    // must come back exactly.
    for (Vec3 to : {Vec3(0), Vec3(0, 0, 1e-6f), Vec3(-3e-6f, 0, 3e-6f)})
        EXPECT_EQ(QuaternionExtensions::LookRotation(to), math::Identity()) << math::ToString(to);
}

TEST(QuaternionExtensionsTest, SubstractGivesTheRotationFromBToA) {
    const Quat a = math::Euler(10, 90, 0), b = math::Euler(0, 30, 20);
    const Quat r = QuaternionExtensions::Substract(a, b);
    // The difference multiplies from the left: r * b gives a. These two turn about different axes,
    // so the opposite order would fail here; the pair below shares the y axis, where order makes
    // no difference.
    EXPECT_LT(math::Angle(r * b, a), 1e-2f);
    EXPECT_LT(math::Angle(QuaternionExtensions::Substract(math::Euler(0, 90, 0), math::Euler(0, 30, 0)),
                          math::Euler(0, 60, 0)),
              1e-2f);
}

}  // namespace
}  // namespace game
