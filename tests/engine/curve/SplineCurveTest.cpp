#include "engine/curve/SplineCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"

namespace engine {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_LE(glm::length(actual - expected), tolerance)
        << "actual " << math::ToString(actual) << ", expected " << math::ToString(expected);
}

// An S bend with a handle on its middle point, in local space.
std::vector<CurvePoint> LocalPoints() {
    // The two middle handles are not mirror images: the curve arrives along +Z and leaves tilted
    // towards +Y. A tangent check at that point therefore has to say which side it means.
    return {{{0, 0, 0}, {}, {}}, {{2, 0, 5}, Vec3(0, 0, -2), Vec3(0, 1, 2)}, {{0, 0, 10}, {}, {}}};
}

struct SplineCurveTest : ::testing::Test {
    World world;
    // Bound to an object made by `world`, so it has to be declared after it.
    SceneObject& object = world.CreateObject("Curve");
    SplineCurve& AddCurve(SceneObject& o, bool closed = false) {
        return o.AddComponent<SplineCurve>([&](SplineCurve& c) {
            c.points = LocalPoints();
            c.closed = closed;
        });
    }
    // The same curve built directly, for comparison.
    static float LocalLength(bool closed = false) {
        // This instance sits on no scene object, so no transform applies and the length is in
        // local units.
        CurveMath math;
        math.Build(LocalPoints(), closed);
        return math.Length();
    }
};

TEST_F(SplineCurveTest, WakingAddsItsMathObject) {
    AddCurve(object);
    // Looked up on the object and not through the curve's Math(), which could create the component
    // itself and hide a failure to add it on waking.
    CurveMath* math = object.GetComponent<CurveMath>();
    ASSERT_NE(math, nullptr);
    EXPECT_EQ(math->PointCount(), 3);
    EXPECT_FLOAT_EQ(math->Length(), LocalLength());
}

TEST_F(SplineCurveTest, AMathObjectAlreadyThereIsTheOneUsed) {
    CurveMath& existing = object.AddComponent<CurveMath>();
    SplineCurve& curve = AddCurve(object);
    EXPECT_EQ(object.GetComponents<CurveMath>().size(), 1u);
    // Compares addresses, so an equal copy would not pass.
    EXPECT_EQ(&curve.Math(), &existing);
    EXPECT_FLOAT_EQ(existing.Length(), LocalLength());
}

TEST_F(SplineCurveTest, MathIsReachableBeforeTheCurveWakes) {
    // Has to come before the curve is added. On an active object the curve would wake and add its
    // math object at once, and the null check below would fail.
    object.SetActive(false);
    SplineCurve& curve = AddCurve(object);
    EXPECT_EQ(object.GetComponent<CurveMath>(), nullptr);
    EXPECT_FLOAT_EQ(curve.Math().Length(), LocalLength());
    EXPECT_EQ(object.GetComponent<CurveMath>(), &curve.Math());
}

struct Placement {
    const char* name;
    Vec3 position;
    Vec3 euler;
    // One factor for the three axes, so the curve's length grows by exactly this factor.
    float scale;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SplineCurvePlacement : public SplineCurveTest,
                             public ::testing::WithParamInterface<Placement> {};

TEST_P(SplineCurvePlacement, AnswersInWorldSpaceAfterEveryMove) {
    SplineCurve& curve = AddCurve(object);
    CurveMath& math = *object.GetComponent<CurveMath>();
    math.Length();  // built once at the origin, so the move below must be noticed
    Transform& t = object.GetTransform();
    t.SetPosition(GetParam().position);
    t.SetEulerAngles(GetParam().euler);
    t.SetLocalScale(Vec3(GetParam().scale));

    EXPECT_NEAR(math.Length(), LocalLength() * GetParam().scale, 1e-4f * math.Length());
    for (int i = 0; i < 3; ++i) {
        // Each control point must be found at its own distance and at the place where the
        // transform puts its local position.
        ExpectNear(math.CalcPositionByDistance(math.DistanceOfPoint(i)),
                   t.TransformPoint(curve.points[i].position), 1e-3f);
    }
    // The handle leaving the middle point is turned with the object.
    Vec3 localTangent = glm::normalize(*curve.points[1].outHandle);
    // Normalised again after the transform because scale changes a vector's length: with scale 2.5
    // the unit tangent becomes 2.5 long.
    ExpectNear(math.CalcTangentByDistance(math.DistanceOfPoint(1)),
               glm::normalize(t.TransformVector(localTangent)), 1e-3f);
    float distance = -1;
    Vec3 tangent;
    // In local space the query lies just past the open end at (0, 0, 10), so the nearest point is
    // that end and the distance is the full length.
    Vec3 closest = math.CalcPositionByClosestPoint(t.TransformPoint({0.1f, 0, 10.2f}), &distance,
                                                   &tangent);
    ExpectNear(closest, t.TransformPoint({0, 0, 10}), 1e-3f);
    EXPECT_NEAR(distance, math.Length(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    SplineCurve, SplineCurvePlacement,
    ::testing::Values(Placement{"Moved", {10, -2, 3}, {0, 0, 0}, 1},
                      Placement{"Turned", {0, 0, 0}, {0, 90, 0}, 1},
                      Placement{"TurnedAndTilted", {5, 1, -4}, {30, 45, 10}, 1},
                      Placement{"Scaled", {1, 2, 3}, {0, 200, 0}, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineCurveTest, MovingTheParentMovesTheCurve) {
    SceneObject& parent = world.CreateObject("Level");
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    AddCurve(object);
    CurveMath& math = *object.GetComponent<CurveMath>();
    ExpectNear(math.CalcPositionByDistance(0), {0, 0, 0}, 1e-5f);
    // Only the parent is written to, so the change has to be noticed through the hierarchy and not
    // on the curve's own object.
    parent.GetTransform().SetPosition({0, 5, 100});
    ExpectNear(math.CalcPositionByDistance(0), {0, 5, 100}, 1e-4f);
    // A distance far beyond the end clamps to the last point, local z = 10, which the parent moves
    // to 110.
    ExpectNear(math.CalcPositionByDistance(1e9f), {0, 5, 110}, 1e-4f);
}

TEST_F(SplineCurveTest, NewPointsAndTheLoopFlagRebuildTheTable) {
    SplineCurve& curve = AddCurve(object);
    CurveMath& math = curve.Math();
    EXPECT_FALSE(math.Closed());
    // A plain field write with no notification; the next query on the math object has to pick it
    // up.
    curve.closed = true;
    EXPECT_TRUE(math.Closed());
    EXPECT_FLOAT_EQ(math.Length(), LocalLength(true));
    curve.SetPoints({{{0, 0, 0}, {}, {}}, {{0, 0, 4}, {}, {}}});
    curve.closed = false;
    // The same math reference is used throughout, so a rebuild must refill the component and not
    // replace it.
    EXPECT_EQ(math.PointCount(), 2);
    EXPECT_NEAR(math.Length(), 4, 1e-4f);
}

// A point asked for again gets the answer kept from the last time, but only while the curve
// stays as it was: moved, given new points or built anew, it is measured again.
TEST_F(SplineCurveTest, ThePointAskedAgainFollowsTheCurveThroughEveryChange) {
    SplineCurve& curve = AddCurve(object);
    CurveMath& math = curve.Math();
    const Vec3 query{0.1f, 0, 10.2f};
    float distance = -1;
    Vec3 tangent{0};
    ExpectNear(math.CalcPositionByClosestPoint(query, &distance), {0, 0, 10}, 1e-3f);
    EXPECT_NEAR(distance, math.Length(), 1e-3f);
    // Asked again, now with the tangent as well: the same answer, and the tangent of its end.
    ExpectNear(math.CalcPositionByClosestPoint(query, &distance, &tangent), {0, 0, 10}, 1e-3f);
    EXPECT_NEAR(distance, math.Length(), 1e-3f);
    ExpectNear(tangent, math.CalcTangentByDistance(math.Length()), 1e-5f);

    object.GetTransform().SetPosition({0, 0, -5});  // the end now stands at z = 5
    ExpectNear(math.CalcPositionByClosestPoint(query, &distance), {0, 0, 5}, 1e-3f);

    curve.SetPoints({{{0, 0, 0}, {}, {}}, {{0, 0, 20}, {}, {}}});  // a straight line from z = -5 to 15
    ExpectNear(math.CalcPositionByClosestPoint(query, &distance, &tangent), {0, 0, 10.2f}, 1e-3f);
    EXPECT_NEAR(distance, 15.2f, 1e-3f);
    ExpectNear(tangent, {0, 0, 1}, 1e-5f);

    CurveMath built;  // without a curve to follow: Build is what changes it
    built.Build(LocalPoints(), false);
    ExpectNear(built.CalcPositionByClosestPoint(query), {0, 0, 10}, 1e-3f);
    const std::vector<CurvePoint> shorter = {{{0, 0, 0}, {}, {}}, {{0, 0, 4}, {}, {}}};
    built.Build(shorter, false);
    ExpectNear(built.CalcPositionByClosestPoint(query, &distance), {0, 0, 4}, 1e-4f);
    EXPECT_NEAR(distance, 4, 1e-4f);
}

TEST_F(SplineCurveTest, MathKeepsItsLastCurveWhenTheCurveIsDestroyed) {
    SplineCurve& curve = AddCurve(object);
    CurveMath& math = curve.Math();
    float length = math.Length();
    // From here on `curve` must not be used; `math` is a separate component and stays valid.
    world.DestroyImmediate(curve);
    EXPECT_FLOAT_EQ(math.Length(), length);
    // With the curve gone nothing passes the transform on, so the math object keeps answering for
    // the old placement at the origin.
    object.GetTransform().SetPosition({50, 0, 0});
    ExpectNear(math.CalcPositionByDistance(0), {0, 0, 0}, 1e-5f);
}

}  // namespace
}  // namespace engine
