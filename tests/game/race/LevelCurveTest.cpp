#include "game/race/LevelCurve.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LevelCurveTest, StraightLinesBetweenPointsAndFlatBeyondThem) {
    const LevelCurve rising{{{1, 0.8f}, {11, 0.9f}, {31, 1.0f}}, 5};
    struct Case {
        int level;
        float value;
    };
    const Case cases[] = {{0, 0.8f}, {1, 0.8f}, {6, 0.85f}, {11, 0.9f}, {21, 0.95f}, {31, 1.0f}, {500, 1.0f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(rising.At(c.level), c.value) << "level " << c.level;
    EXPECT_FLOAT_EQ((LevelCurve{{{3, 2}}, 5}).At(40), 2) << "one point: the same everywhere";
    EXPECT_FLOAT_EQ((LevelCurve{{}, 5}).At(40), 5) << "no point: the fallback";
}

}  // namespace
}  // namespace game
