/*
 * Checks how an animation curve turns a time into a value and how it keeps its keys in order. A
 * table runs empty, single-key and multi-key curves at times inside and outside their spans, and a
 * second test builds a curve from unsorted keys and then adds more. No world and no frames take
 * part, so a result depends only on the curve built for it.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesBetweenKeysAndHoldsTheEndsOutside) {
    const float inf = std::numeric_limits<float>::infinity();
    // A key lists its time, value, in tangent and out tangent. The smoothstep row is 3t² - 2t³ at
    // t = 0.25: 0.1875 - 0.03125 = 0.15625.
    const CurveCase cases[] = {
        {"no keys", AnimationCurve(), 0.5f, 0},
        {"one key", AnimationCurve({{2, 7, 0, 0}}), -3, 7},
        {"linear at start", AnimationCurve::Linear(0, 0, 1, 10), 0, 0},
        {"linear inside", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        {"linear at end", AnimationCurve::Linear(0, 0, 1, 10), 1, 10},
        {"before the first key", AnimationCurve::Linear(0, 0, 1, 10), -1, 0},
        {"after the last key", AnimationCurve::Linear(0, 0, 1, 10), 5, 10},
        {"linear over an offset span", AnimationCurve::Linear(2, 4, 6, 0), 3, 3},
        {"ease in-out is a smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in-out half way", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"constant", AnimationCurve::Constant(0, 1, 3), 0.7f, 3},
        {"infinite tangent holds the value", AnimationCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 0.9f, 1},
        {"three keys, second piece", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 1}, {2, 2, 1, 0}}), 1.5f, 1.5f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurveTest, KeysGivenOutOfOrderAreSortedByTime) {
    AnimationCurve curve({{1, 10, 10, 10}, {0, 0, 10, 10}});
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0);
    EXPECT_NEAR(curve.Evaluate(0.5f), 5, 1e-5f);

    // AddKey returns the index the new key gets in time order: 0.5 falls between 0 and 1, hence 1,
    // while -1 goes in front of all of them, hence 0.
    EXPECT_EQ(curve.AddKey(0.5f, 20), 1);
    EXPECT_EQ(curve.AddKey(-1, 3), 0);
    EXPECT_EQ(curve.Length(), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 20);
    EXPECT_FLOAT_EQ(curve.Evaluate(-2), 3);
}

}  // namespace
}  // namespace engine
