#include "game/race/CurvesVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"

namespace game {
namespace {

using engine::Vec3;

class CurvesVariableTest : public ::testing::Test {
protected:
    static engine::CurvePoint Point(Vec3 position) {
        engine::CurvePoint p;
        p.position = position;
        return p;
    }
    // A straight curve from `from` to `to`.
    engine::SplineCurve& Line(Vec3 from, Vec3 to) {
        engine::SceneObject& o = world.CreateObject("Curve");
        return o.AddComponent<engine::SplineCurve>([&](engine::SplineCurve& c) { c.points = {Point(from), Point(to)}; });
    }

    engine::World world;
    CurvesVariable& curves = world.CreateAsset<CurvesVariable>("LevelCurves");
};

struct ClosestCase {
    const char* name;
    Vec3 from;
    Vec3 point;
    Vec3 tangent;
    float distance;  // along the winning curve
};

struct CurvesVariableClosestTest : CurvesVariableTest, ::testing::WithParamInterface<ClosestCase> {};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f) << engine::math::ToString(actual);
}

// Curve 0 runs along +Z at x = 0 from z = 0 to 20; curve 1 lies over it from z = -20 to 20,
// so on curve 0's stretch the two tie exactly; curve 2 runs along +X at z = 30 from x = 5.
TEST_P(CurvesVariableClosestTest, TheStraightClosestPointWinsTiesToTheLowerIndex) {
    curves.Set({&Line({0, 0, 0}, {0, 0, 20}), &Line({0, 0, -20}, {0, 0, 20}), &Line({5, 0, 30}, {25, 0, 30})});
    const ClosestCase& c = GetParam();
    Vec3 tangent{0};
    float distance = -1;
    ExpectNear(curves.GetClosestPointOnCurve(c.from, tangent, distance), c.point);
    ExpectNear(tangent, c.tangent);
    EXPECT_NEAR(distance, c.distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CurvesVariableClosestTest,
    ::testing::Values(ClosestCase{"TieGoesToCurve0", {1, 0, 4}, {0, 0, 4}, {0, 0, 1}, 4},
                      ClosestCase{"BehindCurve0OnlyCurve1IsNear", {1, 0, -4}, {0, 0, -4}, {0, 0, 1}, 16},
                      // Curves 0 and 1 would give a larger along-curve distance (20 and 40),
                      // but curve 2's point is nearer in a straight line.
                      ClosestCase{"NearerToCurve2", {7, 0, 27}, {7, 0, 30}, {1, 0, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurvesVariableTest, MathsFollowTheCurvesAndGoneOnesArePassedOver) {
    engine::SplineCurve& a = Line({0, 0, 0}, {0, 0, 10});
    engine::SplineCurve& b = Line({50, 0, 0}, {50, 0, 10});
    const CurvesVariable::CurveList list = {&a, &b};
    curves.Set(list);
    ASSERT_EQ(curves.CurveMaths().size(), 2u);
    EXPECT_EQ(curves.CurveMaths()[0].Get(), a.Owner().GetComponent<engine::CurveMath>());
    EXPECT_EQ(curves.CurveMaths()[1].Get(), b.Owner().GetComponent<engine::CurveMath>());

    // The first curve's level is gone: the query answers from what is left.
    world.DestroyImmediate(a.Owner());
    Vec3 tangent;
    float distance = 0;
    ExpectNear(curves.GetClosestPointOnCurve({0, 0, 5}, tangent, distance), {50, 0, 5});
    EXPECT_EQ(curves.Curves().size(), 2u);
}

TEST_F(CurvesVariableTest, ACurveWithoutMathGetsAnEmptyEntry) {
    engine::SceneObject& bare = world.CreateObject("Bare");
    bare.SetActive(false);  // not awake, so no math object was added
    auto& sleeping = bare.AddComponent<engine::SplineCurve>();
    curves.Set({&sleeping, nullptr});
    ASSERT_EQ(curves.CurveMaths().size(), 2u);
    EXPECT_FALSE(curves.CurveMaths()[0]);
    EXPECT_FALSE(curves.CurveMaths()[1]);
}

TEST_F(CurvesVariableTest, AQueryWithoutCurvesIsAnError) {
    Vec3 tangent;
    float distance = 0;
    try {
        curves.GetClosestPointOnCurve({0, 0, 0}, tangent, distance);
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "No curve found.");
    }
}

}  // namespace
}  // namespace game
