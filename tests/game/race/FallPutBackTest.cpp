#include "game/race/FallPutBack.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"

namespace game {
namespace {

using engine::Vec3;

engine::CurveMath& Course(engine::World& world, const std::vector<Vec3>& points) {
    auto& math = world.CreateObject("Course").AddComponent<engine::CurveMath>();
    std::vector<engine::CurvePoint> p;
    for (const Vec3& v : points) p.push_back({v, {}, {}});
    math.Build(p, false);
    return math;
}

// Each gap keeps its own count for the race: a fall elsewhere in between, into another gap or
// not into one at all, never gives a racer a third try at a gap.
TEST(FallPutBackTest, EachGapCountsItsOwnFallsForTheRace) {
    engine::World world;
    engine::CurveMath& course = Course(world, {{0, 0, 0}, {0, 0, 200}});
    engine::CurveMath& other = Course(world, {{50, 0, 0}, {50, 0, 200}});
    struct Fall {
        const char* what;
        engine::CurveMath* curve;
        float farSide;
        int count;
    };
    const Fall falls[] = {
        {"first fall into the gap at 30", &course, 30, 1},
        {"a fall off the side", &course, -1, 0},
        {"a fall into the gap at 80", &course, 80, 1},
        {"the gap at 30 again: the falls in between left its count", &course, 30.4f, 2},
        {"the same far side on another curve is another gap", &other, 30, 1},
        {"the gap at 80 again", &course, 80, 2},
        {"no course", nullptr, 30, 0},
    };
    FallPutBack putBack;
    for (const Fall& f : falls) EXPECT_EQ(putBack.Record(f.curve, f.farSide), f.count) << f.what;
    putBack.Reset();
    EXPECT_EQ(putBack.Record(&course, 30), 1) << "a new race";
}

// A course that runs 60 m north, turns and comes back south 20 m to the east: a racer that
// runs off the side of one stretch can come down nearer to the other.
TEST(FallPutBackTest, WaterIsPlacedOnTheStretchTheRacerTookOffFrom) {
    engine::World world;
    engine::CurveMath& course = Course(world, {{0, 0, 0}, {0, 0, 60}, {10, 0, 70}, {20, 0, 60}, {20, 0, 0}});
    struct Case {
        const char* what;
        Vec3 takeOff, water;
        Vec3 found;  // the course point placed beside the water
    };
    const Case cases[] = {
        {"straight on into a gap", {0, 0, 10}, {0, -3, 16}, {0, 0, 16}},
        {"off the side, towards the stretch coming back", {0, 0, 10}, {15, -3, 14}, {0, 0, 14}},
        {"off the side of the stretch coming back", {20, 0, 40}, {5, -3, 30}, {20, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float takeOff = 0;
        course.CalcPositionByClosestPoint(c.takeOff, &takeOff);
        const Vec3 found = course.CalcPositionByDistance(FallPutBack::WaterAlong(course, takeOff, c.water));
        // The spline swings a little off the straight lines between its points.
        EXPECT_NEAR(found.x, c.found.x, 2.0f);
        EXPECT_NEAR(found.z, c.found.z, 2.0f);
    }
}

}  // namespace
}  // namespace game
