/*
 * Checks three kinds of float helper against tables and plain values: mapping a number from one
 * range to another, limiting it in place, and measuring the gap between two numbers.
 */
#include "game/util/FloatUtils.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct RemapCase {
    float value;
    engine::Vec2 oldRange, newRange;
    float expected;
};

TEST(FloatUtilsTest, ChangeRangeRemapsLinearlyWithoutClamping) {
    const RemapCase cases[] = {
        {0.5f, {0, 1}, {5, 9}, 7},        // a weight mapped onto a speed range
        {15, {0, 10}, {0, 100}, 150},     // beyond the old range: extrapolates
        {-5, {0, 10}, {0, 1}, -0.5f},     // below it too
        {5, {0, 10}, {100, 0}, 50},       // reversed new range
        {0, {0, 10}, {100, 0}, 100},
        {2, {10, 0}, {0, 100}, 80},       // reversed old range
        {1, {0, 1}, {-3, -1}, -1},
    };
    // The share of the old range is applied to the new one: 0.5 onto 5..9 gives 5 + 0.5 x 4 = 7. A
    // reversed range needs no special case: 2 in 10..0 gives (2 - 10) / (0 - 10) = 0.8, hence 80.
    for (const RemapCase& c : cases)
        EXPECT_FLOAT_EQ(FloatUtils::ChangeRange(c.value, c.oldRange, c.newRange), c.expected)
            << c.value << " from (" << c.oldRange.x << ", " << c.oldRange.y << ") to (" << c.newRange.x
            << ", " << c.newRange.y << ")";
}

struct ClampCase {
    const char* name;
    // A plain function pointer, so the table's lambdas cannot capture anything and carry their
    // bounds as constants.
    void (*clamp)(float&);
    float value, expected;
};

TEST(FloatUtilsTest, ClampsMoveOnlyTheWayTheyAreMeantTo) {
    const ClampCase cases[] = {
        {"up, above", [](float& v) { FloatUtils::ClampUp(v, 3); }, 4, 3},
        {"up, equal", [](float& v) { FloatUtils::ClampUp(v, 3); }, 3, 3},
        {"up, below is never raised", [](float& v) { FloatUtils::ClampUp(v, 3); }, -10, -10},
        {"down, below", [](float& v) { FloatUtils::ClampDown(v, 3); }, 2, 3},
        {"down, equal", [](float& v) { FloatUtils::ClampDown(v, 3); }, 3, 3},
        {"down, above is never lowered", [](float& v) { FloatUtils::ClampDown(v, 3); }, 10, 10},
        {"both, below", [](float& v) { FloatUtils::Clamp(v, -1, 1); }, -2, -1},
        {"both, above", [](float& v) { FloatUtils::Clamp(v, -1, 1); }, 2, 1},
        {"both, inside", [](float& v) { FloatUtils::Clamp(v, -1, 1); }, 0.25f, 0.25f},
    };
    for (const ClampCase& c : cases) {
        // The clamps write through a reference, so they work on a copy and the table stays
        // constant.
        float v = c.value;
        c.clamp(v);
        EXPECT_EQ(v, c.expected) << c.name;
    }
}

TEST(FloatUtilsTest, DistanceIsTheAbsoluteDifference) {
    EXPECT_EQ(FloatUtils::Distance(3, 5), 2);
    EXPECT_EQ(FloatUtils::Distance(5, -3), 8);
}

}  // namespace
}  // namespace game
