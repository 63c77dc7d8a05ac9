/*
 * Checks a PathFollower that moves an object along a spline, with or without pauses at the curve's
 * points. The curves are straight, so distance along the path can be read from one coordinate and
 * worked out by hand. The follower starts in the first tick after it is added, which lets a test
 * subscribe to onStateChange in between and hear the start as well. Travel runs on scaled time and
 * pauses on real time.
 */
#include "game/feedback/PathFollower.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/curve/SplineCurve.h"

namespace game {
namespace {

engine::CurvePoint Point(engine::Vec3 p) {
    engine::CurvePoint c;
    c.position = p;
    return c;
}

// A straight path along +Z through the given distances; frames of 0.125 s.
class PathFollowerTest : public ::testing::Test {
protected:
    engine::World world;
    engine::SceneObject& mover = world.CreateObject("Bee");

    engine::SplineCurve& Path(std::vector<float> distances) {
        std::vector<engine::CurvePoint> points;
        for (float d : distances) points.push_back(Point({0, 0, d}));
        return world.CreateObject("Path").AddComponent<engine::SplineCurve>(
            [&](engine::SplineCurve& c) { c.points = points; });
    }
    // The pause of 0.5 s set here lasts four frames, and at the default speed a frame covers 3 x
    // 0.125 = 0.375.
    PathFollower& Make(engine::SplineCurve& path, bool idle, bool loop = true, float speed = 3) {
        return mover.AddComponent<PathFollower>([&](PathFollower& f) {
            f.curve = &path;
            f.idleAtEachPoint = idle;
            f.loop = loop;
            f.movementSpeed = speed;
            f.idleTime = 0.5f;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(0.125f);
    }
    float Z() const { return mover.GetTransform().Position().z; }
};

TEST_F(PathFollowerTest, MovesAtItsSpeedAndWrapsAroundALoopingCurve) {
    PathFollower& f = Make(Path({0, 10}), false);
    Frames(32);  // 4 s at 3 per second: 12 along a curve of 10
    EXPECT_NEAR(f.DistanceDone(), 2, 1e-3f);
    EXPECT_NEAR(Z(), 1.625f, 1e-3f);  // placed before each step: where it stood a frame ago
    EXPECT_EQ(f.CurrentState(), PathFollowerState::MOVING);
}

TEST_F(PathFollowerTest, WithoutLoopItRestsAtTheEnd) {
    PathFollower& f = Make(Path({0, 10}), false, /*loop*/ false);
    Frames(32);
    // The distance is not capped: 32 x 0.375 = 12. Only the position is held at the end of the
    // curve, 10.
    EXPECT_NEAR(f.DistanceDone(), 12, 1e-3f);
    EXPECT_NEAR(Z(), 10, 1e-3f);
}

TEST_F(PathFollowerTest, StartsAtTheStartFacingAlongTheCurveAndTurnsSmoothly) {
    engine::SplineCurve& path = world.CreateObject("Path").AddComponent<engine::SplineCurve>(
        [](engine::SplineCurve& c) { c.points = {Point({2, 0, 0}), Point({12, 0, 0})}; });
    mover.AddComponent<PathFollower>([&](PathFollower& f) {
        f.curve = &path;
        f.beginOnStart = false;
    });
    world.Tick(0.125f);
    const engine::Quat alongX = engine::math::LookRotation({1, 0, 0});
    // With beginOnStart off, the first frame still places the object on the first point and turns
    // it along the curve; it just does not travel.
    EXPECT_EQ(mover.GetTransform().Position(), engine::Vec3(2, 0, 0));
    EXPECT_LT(engine::math::Angle(mover.GetTransform().Rotation(), alongX), 1e-2f);

    PathFollower& f = *mover.GetComponent<PathFollower>();
    const engine::Quat away = engine::math::LookRotation({0, 0, 1});
    // Turned 90 degrees off the path by hand, so the next frame shows a turn halfway back instead
    // of a snap.
    mover.GetTransform().SetRotation(away);
    f.Begin();
    world.Tick(0.125f);  // factor 0.125 s x 4 = 0.5
    EXPECT_LT(engine::math::Angle(mover.GetTransform().Rotation(), engine::math::Lerp(away, alongX, 0.5f)), 1e-2f);
}

// Points at 0, 4 and 10: the legs walk the points up and back down while the distance grows.
TEST_F(PathFollowerTest, PausesAtEachPointWithLegsWalkingThePointsUpAndDown) {
    PathFollower& f = Make(Path({0, 4, 10}), true, true, /*speed*/ 4);
    std::vector<float> pausedAt, legs;
    f.onStateChange.Add(this, [&](PathFollowerState s) {
        if (s != PathFollowerState::IDLE) return;
        pausedAt.push_back(f.DistanceDone());
        legs.push_back(f.DistanceToDo());  // the leg just finished
    });
    // At 0.5 per frame the eight legs, 36 long together, take 72 frames, and the seven pauses
    // between them add about 28 more, so 200 frames leave room to spare.
    Frames(200);
    ASSERT_GE(pausedAt.size(), 8u);
    // Running sums of the legs, wrapped to the length 10: 0, 4, 10, 16 as 6, 20 as 10, 24 as 4, 30
    // as 10, 36 as 6. A full lap reads 10 rather than 0. Travel keeps going forward, which is why
    // the fourth pause is at 6 and not at the point 4.
    const std::vector<float> at = {0, 4, 10, 6, 10, 4, 10, 6};
    // The gaps walked between neighbouring points: none, 0 to 4, 4 to 10, back 10 to 4 and 4 to 0,
    // then up again and down once more.
    const std::vector<float> finished = {0, 4, 6, 6, 4, 4, 6, 6};
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR(pausedAt[i], at[i], 1e-3f) << "pause " << i;
        EXPECT_NEAR(legs[i], finished[i], 1e-3f) << "pause " << i;
    }
}

TEST_F(PathFollowerTest, ThePauseLastsItsRealTimeWhateverTheTimeScale) {
    PathFollower& f = Make(Path({0, 4, 10}), true, true, 4);
    world.Tick(0.125f);  // the first leg has length 0: a pause at the start
    ASSERT_EQ(f.CurrentState(), PathFollowerState::IDLE);
    world.GetTime().SetTimeScale(0);
    // Two frames are 0.25 s of real time, short of the 0.5 s pause; the three after them bring it
    // to 0.625 s.
    Frames(2);
    EXPECT_TRUE(f.IsPausing());
    Frames(3);
    EXPECT_FALSE(f.IsPausing());
    EXPECT_EQ(f.CurrentState(), PathFollowerState::MOVING);
    EXPECT_NEAR(f.DistanceDone(), 0, 1e-6f);  // no scaled time, no motion
}

TEST_F(PathFollowerTest, StopHoldsAPauseAndBeginResumesIt) {
    PathFollower& f = Make(Path({0, 4, 10}), true, true, 4);
    std::vector<PathFollowerState> states;
    f.onStateChange.Add(this, [&](PathFollowerState s) { states.push_back(s); });
    world.Tick(0.125f);
    f.Stop();
    // 2.5 s is five times the pause, so a timer that kept running while stopped would have ended
    // it.
    Frames(20);
    EXPECT_TRUE(f.IsPausing());
    EXPECT_EQ(f.CurrentState(), PathFollowerState::STOPPED);
    f.Begin();
    EXPECT_EQ(f.CurrentState(), PathFollowerState::MOVING);
    EXPECT_TRUE(f.IsPausing());  // stays put until the timer ends
    Frames(4);
    EXPECT_FALSE(f.IsPausing());
    Frames(4);
    EXPECT_GT(f.DistanceDone(), 0);
    using S = PathFollowerState;
    // Start-up gives the first MOVING, Begin the second, and the end of the resumed pause the
    // third, so MOVING is reported twice in a row.
    EXPECT_EQ(states, (std::vector<S>{S::MOVING, S::IDLE, S::STOPPED, S::MOVING, S::MOVING}));
}

}  // namespace
}  // namespace game
