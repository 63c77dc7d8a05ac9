/*
 * Checks curves built from control points against shapes whose true answers are known: straight
 * lines, circle arcs, a winding path searched by brute force, and curves with no length. The tests
 * get a built curve from Make, with no scene object around it, then ask for its length, for
 * position and tangent at a distance, or for the point closest to some position. The parameterised
 * suites keep their points, expected values and tolerances in case structs, so one test body
 * covers several shapes. Distances are measured along the curve from its first point.
 */
#include "engine/curve/CurveMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Compares by the length of the difference vector, so the tolerance is a radius and not a per-axis
// limit. The comparison includes equality, so a tolerance of 0 demands an exact match, and a NaN
// in either vector fails.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_LE(glm::length(actual - expected), tolerance)
        << "actual " << math::ToString(actual) << ", expected " << math::ToString(expected);
}

// Leaves both handles empty, which is not the same as giving a handle of zero length.
std::vector<CurvePoint> Positions(std::initializer_list<Vec3> positions) {
    std::vector<CurvePoint> points;
    for (const Vec3& p : positions) points.push_back({p, {}, {}});
    return points;
}

std::unique_ptr<CurveMath> Make(const std::vector<CurvePoint>& points, bool closed = false) {
    auto curve = std::make_unique<CurveMath>();
    curve->Build(points, closed);
    return curve;
}

// ---- straight lines -------------------------------------------------------------------

struct LineCase {
    const char* name;
    // Must start at 0 and increase: the test takes each value as the distance of its point and the
    // last one as the length of the curve.
    std::vector<float> zs;  // control points along +Z
};

class CurveMathLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CurveMathLine, DistanceIsTheCoordinateAlongTheLine) {
    std::vector<CurvePoint> points;
    for (float z : GetParam().zs) points.push_back({{0, 0, z}, {}, {}});
    auto curve = Make(points);
    const float length = GetParam().zs.back();

    EXPECT_NEAR(curve->Length(), length, 1e-4f * length);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(curve->DistanceOfPoint(static_cast<int>(i)), GetParam().zs[i], 1e-3f);
    }
    // For the 40 unit line these are 0, 12, 20, 30.8 and 40, so both ends and places between
    // control points are covered.
    for (float d : {0.0f, 0.3f * length, 0.5f * length, 0.77f * length, length}) {
        Vec3 pos, tangent;
        curve->CalcPositionAndTangentByDistance(d, &pos, &tangent);
        ExpectNear(pos, {0, 0, d}, 1e-3f);
        ExpectNear(tangent, {0, 0, 1}, 1e-4f);
        // The calls that return one value must agree with the combined call, to a much tighter
        // tolerance than either has against the true line.
        ExpectNear(curve->CalcPositionByDistance(d), pos, 1e-6f);
        ExpectNear(curve->CalcTangentByDistance(d), tangent, 1e-6f);
    }
    // A point beside the line projects straight onto it.
    float distance = -1;
    Vec3 tangent;
    // The offset (3, -1) is at right angles to the line, so the nearest point keeps the same z. On
    // the 10 unit line the query (3, -1, 6) must land on (0, 0, 6) at distance 6. Starting the
    // distance at -1 makes an output that was not written fail.
    Vec3 closest = curve->CalcPositionByClosestPoint({3, -1, 0.6f * length}, &distance, &tangent);
    ExpectNear(closest, {0, 0, 0.6f * length}, 1e-3f);
    EXPECT_NEAR(distance, 0.6f * length, 1e-3f);
    ExpectNear(tangent, {0, 0, 1}, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(CurveMath, CurveMathLine,
                         ::testing::Values(LineCase{"TwoPoints", {0, 10}},
                                           LineCase{"EvenPoints", {0, 5, 10, 15, 20}},
                                           // Uneven spacing must not make the curve run back.
                                           LineCase{"UnevenPoints", {0, 0.5f, 9, 10, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- circle arcs ----------------------------------------------------------------------

constexpr float kRadius = 10;

Vec3 OnCircle(float angle) { return {kRadius * std::cos(angle), 0, kRadius * std::sin(angle)}; }
Vec3 CircleTangent(float angle) { return {-std::sin(angle), 0, std::cos(angle)}; }

// An arc of the circle in the XZ plane, counter-clockwise from +X, as Bezier segments of
// `step` radians whose handles make each segment hug the circle.
std::vector<CurvePoint> ArcWithHandles(float arc, float step) {
    // The usual cubic Bezier handle length for an arc. For a quarter turn, tan(pi / 8) is about
    // 0.4142, giving 0.5523 of the radius, or 5.523 units here.
    const float handle = 4.0f / 3.0f * std::tan(step / 4) * kRadius;
    std::vector<CurvePoint> points;
    // The angle is summed in floats and may end slightly above the arc. Without the slack the last
    // point could be dropped. Half a circle in quarter turns gives three points: 0, pi / 2 and pi.
    for (float a = 0; a <= arc + 1e-4f; a += step) {
        // Handles are offsets from their point: the incoming one looks back along the tangent and
        // the outgoing one forward, so the direction is continuous through the point.
        points.push_back({OnCircle(a), -handle * CircleTangent(a), handle * CircleTangent(a)});
    }
    return points;
}

// The whole circle through `count` points without handles, closed.
std::vector<CurvePoint> CircleFromPoints(int count) {
    std::vector<CurvePoint> points;
    // Stops one step short of the full turn, so the first point is not repeated and the closing
    // side joins the last point to it. The product is already a float when it is divided, so no
    // integer division takes place.
    for (int i = 0; i < count; ++i) points.push_back({OnCircle(2 * kPi * i / count), {}, {}});
    return points;
}

struct ArcCase {
    const char* name;
    std::vector<CurvePoint> points;
    bool closed;
    float arc;                // radians covered from angle 0
    // A share of the expected length: 1e-3 on the closed circle, about 62.83 long, allows an error
    // of about 0.063.
    float lengthTolerance;    // relative
    float positionTolerance;  // world units
    // Length of the difference between two unit vectors, which for small errors is close to the
    // angle between them in radians.
    float tangentTolerance;
};

class CurveMathArc : public ::testing::TestWithParam<ArcCase> {
protected:
    // Reads GetParam() directly because members are initialised in declaration order, and `c`
    // below is not bound yet at this point.
    std::unique_ptr<CurveMath> curve = Make(GetParam().points, GetParam().closed);
    const ArcCase& c = GetParam();
};

TEST_P(CurveMathArc, LengthIsTheArcLength) {
    EXPECT_NEAR(curve->Length(), c.arc * kRadius, c.lengthTolerance * c.arc * kRadius);
    // Index -1 asks for the end of the whole curve. On a closed curve that lies beyond the last
    // control point, so it is the only index that includes the closing side.
    EXPECT_EQ(curve->DistanceOfPoint(-1), curve->Length());
}

TEST_P(CurveMathArc, PositionAndTangentFollowTheCircle) {
    for (float fraction : {0.0f, 0.03f, 0.25f, 0.48f, 0.7f, 0.95f, 1.0f}) {
        const float angle = fraction * c.arc;
        Vec3 pos, tangent;
        // Arc length is angle times radius. A quarter of the way along the half circle is 0.785
        // radians, so the distance asked for is 7.85.
        curve->CalcPositionAndTangentByDistance(angle * kRadius, &pos, &tangent);
        SCOPED_TRACE("angle " + std::to_string(angle));
        ExpectNear(pos, OnCircle(angle), c.positionTolerance);
        ExpectNear(tangent, CircleTangent(angle), c.tangentTolerance);
        EXPECT_NEAR(glm::length(tangent), 1, 1e-5f);
    }
}

TEST_P(CurveMathArc, ClosestPointFromInsideAndOutside) {
    // Keeps away from 0 and 1. On the closed circle those are the same place, where the distance
    // could rightly come back as either 0 or the full length.
    for (float fraction : {0.016f, 0.22f, 0.51f, 0.8f, 0.98f}) {
        const float angle = fraction * c.arc;
        // Not from near the centre: there every point of the arc is almost as close.
        for (float radius : {7.0f, 9.5f, 12.0f, 30.0f}) {
            // Scaling the circle point moves it along its own radius, and lifting it off the plane
            // adds the same height to every candidate, so neither changes which point is nearest.
            // Radius 7 gives a query 3 units inside the circle and 1.5 above it.
            Vec3 from = radius / kRadius * OnCircle(angle) + Vec3(0, 1.5f, 0);
            float distance = -1;
            Vec3 tangent;
            Vec3 closest = curve->CalcPositionByClosestPoint(from, &distance, &tangent);
            SCOPED_TRACE("angle " + std::to_string(angle) + " radius " + std::to_string(radius));
            ExpectNear(closest, OnCircle(angle), c.positionTolerance);
            EXPECT_NEAR(distance, angle * kRadius, 2 * c.positionTolerance);
            ExpectNear(tangent, CircleTangent(angle), c.tangentTolerance);
        }
    }
}

// The tolerances follow how well each shape can match a circle. Two quarter-turn segments are
// allowed 3e-2 in position, while four eighth-turn segments must stay within 1e-3. The 48 points
// have no handles and rely on their close spacing, 7.5 degrees apart.
INSTANTIATE_TEST_SUITE_P(
    CurveMath, CurveMathArc,
    ::testing::Values(
        ArcCase{"HalfCircleQuarterTurnHandles", ArcWithHandles(kPi, kPi / 2), false, kPi, 1e-3f,
                3e-2f, 2e-3f},
        ArcCase{"HalfCircleEighthTurnHandles", ArcWithHandles(kPi, kPi / 4), false, kPi, 1e-4f,
                1e-3f, 2e-4f},
        ArcCase{"ClosedCircleOfPoints", CircleFromPoints(48), true, 2 * kPi, 1e-3f, 2e-3f, 1e-3f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- closest point stays global -------------------------------------------------------

// A hairpin and an S bend: the curve passes the same region several times, so only a
// search over the whole curve finds the right leg.
std::vector<CurvePoint> WindingCurve() {
    // The way out runs between points 0 and 1 at x = 0, the way back between points 3 and 4 at x =
    // 6, and the last leg starts at point 6 and climbs to y = 2. The tests below depend on these
    // indices and coordinates.
    return Positions({{0, 0, 0}, {0, 0, 10}, {3, 0, 12}, {6, 0, 10}, {6, 0, 0}, {9, 0, -2},
                      {12, 0, 0}, {12, 2, 14}});
}

TEST(CurveMathClosest, MatchesABruteForceSearchOverTheWholeCurve) {
    auto curve = Make(WindingCurve());
    // The straight lines between the points add up to about 48.6 units, so samples lie roughly
    // 0.0025 apart, well inside the distance tolerance used below.
    const int steps = 20000;
    for (Vec3 from : {Vec3(3, 0, 5), Vec3(2.9f, 1, 1), Vec3(3.2f, 0, 11), Vec3(9, 5, 0),
                      Vec3(-4, 0, 20), Vec3(7.4f, 0, 4), Vec3(20, -3, 7), Vec3(6, 0, 13)}) {
        float bestDistance = 0, best = INFINITY;
        for (int i = 0; i <= steps; ++i) {
            float d = curve->Length() * i / steps;
            float gap = glm::length(curve->CalcPositionByDistance(d) - from);
            // The strict comparison keeps the earliest sample on a tie, and the infinite start
            // value lets the first sample in.
            if (gap < best) best = gap, bestDistance = d;
        }
        float distance = -1;
        Vec3 tangent;
        Vec3 closest = curve->CalcPositionByClosestPoint(from, &distance, &tangent);
        SCOPED_TRACE(math::ToString(from));
        // Compares gaps tightly but distances loosely, because the gap hardly changes near its
        // minimum. At 3 units from a straight leg, sliding 0.02 along it alters the gap by only
        // about 0.00007.
        EXPECT_NEAR(glm::length(closest - from), best, 1e-4f);
        EXPECT_NEAR(distance, bestDistance, 2e-2f);
        // The three answers describe one place on the curve->
        ExpectNear(curve->CalcPositionByDistance(distance), closest, 1e-3f);
        ExpectNear(curve->CalcTangentByDistance(distance), tangent, 1e-3f);
    }
}

TEST(CurveMathClosest, HairpinPicksTheNearerLegNotTheEarlierOne) {
    auto curve = Make(WindingCurve());
    // Closer to the way back (x = 6) than to the way out (x = 0).
    float distance = -1;
    Vec3 tangent;
    // The query is 4 units from the first leg and 2 from the second, so a search that stopped at
    // the first local minimum would return x near 0.
    Vec3 closest = curve->CalcPositionByClosestPoint({4, 0, 5}, &distance, &tangent);
    EXPECT_NEAR(closest.x, 6, 0.1f);
    // Points 3 and 4 bound the leg at x = 6, so this also proves that the distance belongs to the
    // same leg as the position.
    EXPECT_GT(distance, curve->DistanceOfPoint(3));
    EXPECT_LT(distance, curve->DistanceOfPoint(4));
    EXPECT_LT(tangent.z, -0.9f);  // heading back down
}

// ---- ends, control points, degenerate curves ------------------------------------------

TEST(CurveMathEnds, DistancesOutsideTheCurveClampToItsEnds) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        auto curve = Make(WindingCurve(), closed);
        const float length = curve->Length();
        Vec3 start, startTangent, end, endTangent;
        curve->CalcPositionAndTangentByDistance(0, &start, &startTangent);
        curve->CalcPositionAndTangentByDistance(length, &end, &endTangent);
        ExpectNear(start, {0, 0, 0}, 1e-5f);
        // A closed curve ends where it began, an open one at its last control point.
        ExpectNear(end, closed ? Vec3(0, 0, 0) : Vec3(12, 2, 14), 1e-4f);
        // Distances clamp and do not wrap, even on a closed curve: -5 gives the start, not the
        // place 5 units before the end. The zero tolerance requires the very same values as a
        // query at the end itself.
        for (float d : {-0.001f, -5.0f, -1e9f}) {
            ExpectNear(curve->CalcPositionByDistance(d), start, 0);
            ExpectNear(curve->CalcTangentByDistance(d), startTangent, 0);
        }
        for (float d : {length + 0.001f, length + 5, 1e9f}) {
            ExpectNear(curve->CalcPositionByDistance(d), end, 0);
            ExpectNear(curve->CalcTangentByDistance(d), endTangent, 0);
        }
    }
}

TEST(CurveMathEnds, PointsBeyondAnOpenEndFindThatEnd) {
    auto curve = Make(Positions({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}));
    float distance = -1;
    // The query projects to z = -7, before the line begins, so the answer is held at the start.
    // The tangent argument is left out here because it is optional.
    ExpectNear(curve->CalcPositionByClosestPoint({1, 0, -7}, &distance), {0, 0, 0}, 1e-5f);
    EXPECT_EQ(distance, 0);
    ExpectNear(curve->CalcPositionByClosestPoint({0, 3, 25}, &distance), {0, 0, 20}, 1e-4f);
    EXPECT_NEAR(distance, 20, 1e-4f);
}

// Closing adds a side but no control point, so both curves report four points. Open, point 3 lies
// at the full length; closed, the side back to point 0 still follows it.
TEST(CurveMathPoints, DistanceOfPointOnOpenAndClosedCurves) {
    // A square of side 10: open it is three sides long, closed four.
    auto square = Positions({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
    auto open = Make(square, false);
    auto closed = Make(square, true);
    EXPECT_EQ(open->PointCount(), 4);
    EXPECT_EQ(closed->PointCount(), 4);
    EXPECT_FALSE(open->Closed());
    EXPECT_TRUE(closed->Closed());
    EXPECT_EQ(open->DistanceOfPoint(0), 0);
    EXPECT_EQ(open->DistanceOfPoint(3), open->Length());
    EXPECT_EQ(closed->DistanceOfPoint(-1), closed->Length());
    for (const CurveMath* curve : {open.get(), closed.get()}) {
        for (int i = 0; i < 4; ++i) {
            ExpectNear(curve->CalcPositionByDistance(curve->DistanceOfPoint(i)), square[i].position,
                       1e-3f);
            if (i > 0) {
                EXPECT_GT(curve->DistanceOfPoint(i), curve->DistanceOfPoint(i - 1));
            }
        }
    }
    // The rounded corners make each side a little longer than 10, the closing side included.
    EXPECT_GT(closed->Length() - closed->DistanceOfPoint(3), 10);
}

TEST(CurveMathPoints, IndexOutOfRangeIsAnError) {
    auto curve = Make(Positions({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}));
    // These are the nearest invalid indices on either side: 2 is the last point, and -1 is
    // accepted as the end of the curve.
    for (auto [index, message] : {std::pair{3, "Curve point index 3 out of range (3 points)"},
                                  std::pair{-2, "Curve point index -2 out of range (3 points)"}}) {
        // Catches by hand because the message is checked too. A call that returns normally reaches
        // ADD_FAILURE.
        try {
            curve->DistanceOfPoint(index);
            ADD_FAILURE() << "no error for index " << index;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

struct DegenerateCase {
    const char* name;
    std::vector<CurvePoint> points;
    Vec3 position;  // where every query lands
};

class CurveMathDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(CurveMathDegenerate, HasNoLengthAndSitsAtItsPoint) {
    const auto& c = GetParam();
    for (bool closed : {false, true}) {
        auto curve = Make(c.points, closed);
        EXPECT_EQ(curve->PointCount(), static_cast<int>(c.points.size()));
        EXPECT_NEAR(curve->Length(), 0, 1e-6f);
        EXPECT_NEAR(curve->DistanceOfPoint(-1), 0, 1e-6f);
        // Before, at and beyond a curve of zero length must all give the same place.
        for (float d : {-1.0f, 0.0f, 3.0f}) {
            Vec3 pos, tangent;
            curve->CalcPositionAndTangentByDistance(d, &pos, &tangent);
            ExpectNear(pos, c.position, 1e-6f);
            ExpectNear(curve->CalcPositionByDistance(d), c.position, 1e-6f);
            // With no length there is no natural direction, yet callers must still get a unit
            // vector and not zero or NaN. Only its length is checked here.
            EXPECT_NEAR(glm::length(tangent), 1, 1e-5f);
            EXPECT_NEAR(glm::length(curve->CalcTangentByDistance(d)), 1, 1e-5f);
        }
        float distance = -1;
        Vec3 tangent;
        ExpectNear(curve->CalcPositionByClosestPoint({5, 5, 5}, &distance, &tangent), c.position,
                   1e-6f);
        EXPECT_NEAR(distance, 0, 1e-6f);
        EXPECT_NEAR(glm::length(tangent), 1, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CurveMath, CurveMathDegenerate,
    ::testing::Values(DegenerateCase{"NoPoints", {}, {0, 0, 0}},
                      DegenerateCase{"OnePoint", Positions({{1, 2, 3}}), {1, 2, 3}},
                      DegenerateCase{"SamePointTwice", Positions({{1, 2, 3}, {1, 2, 3}}), {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveMathDegenerate, FewerThanTwoPointsFaceForward) {
    for (const auto& points : {std::vector<CurvePoint>{}, Positions({{1, 2, 3}})}) {
        auto curve = Make(points);
        ExpectNear(curve->CalcTangentByDistance(0), {0, 0, 1}, 0);
        Vec3 tangent;
        // Passing null for the distance while asking for the tangent shows that the outputs can be
        // requested separately.
        curve->CalcPositionByClosestPoint({0, 0, 0}, nullptr, &tangent);
        ExpectNear(tangent, {0, 0, 1}, 0);
    }
}

TEST(CurveMathHandles, ZeroLengthHandlesStillGiveADirection) {
    // A handle dragged onto its point stops the curve there for an instant.
    std::vector<CurvePoint> points{{{0, 0, 0}, {}, Vec3(0)}, {{10, 0, 10}, Vec3(0), {}}};
    auto curve = Make(points);
    for (float d : {0.0f, curve->Length()}) {
        Vec3 tangent = curve->CalcTangentByDistance(d);
        EXPECT_NEAR(glm::length(tangent), 1, 1e-5f);
        // A dot product above 0.5 puts the tangent within 60 degrees of the straight line between
        // the two points.
        EXPECT_GT(glm::dot(tangent, glm::normalize(Vec3(1, 0, 1))), 0.5f);
    }
}

TEST(CurveMathHandles, RebuildingReplacesTheCurve) {
    auto curve = Make(Positions({{0, 0, 0}, {0, 0, 10}}));
    // The new curve differs in both point count and length, so anything left over from the 10 unit
    // line would show.
    curve->Build(Positions({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}}), false);
    EXPECT_EQ(curve->PointCount(), 3);
    EXPECT_NEAR(curve->Length(), 8, 1e-4f);
    EXPECT_NEAR(curve->DistanceOfPoint(1), 4, 1e-4f);
}

}  // namespace
}  // namespace engine
