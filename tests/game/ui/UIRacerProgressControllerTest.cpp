#include "game/ui/UIRacerProgressController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CurvesVariable.h"
#include "game/race/RacerController.h"

namespace game {
namespace {

// A race of three racers and a bar with a track 500 units long, for a race 100 m long.
class UIRacerProgressControllerTest : public ::testing::Test {
protected:
    engine::World world;
    RacerControllerListVariable& racers = world.CreateAsset<RacerControllerListVariable>("Racers");
    FloatVariable& raceLength = world.CreateAsset<FloatVariable>("RaceTotalDistance");
    // The racers take the address of the list above while the fixture is being built, so the list
    // has to be declared before them.
    RacerController& ai1 = Racer("AI 1", false);
    RacerController& player = Racer("Player", true);
    RacerController& ai2 = Racer("AI 2", false);

    engine::RectTransform& fill = Rect("Fill");
    engine::RectTransform& playerMarker = Rect("PlayerMarker", {0, 7, 0});
    engine::RectTransform& leaderMarker = Rect("LeaderMarker", {0, -7, 0});
    engine::RectTransform& end = Rect("End", {500, 0, 0});
    engine::SceneObject& triangle = world.CreateObject("Triangle");
    UIRacerProgressController* bar = nullptr;

    // The fill starts at 0.5, 2, 3 so that a test can tell which axes the bar wrote.
    UIRacerProgressControllerTest() {
        raceLength.SetValue(100);
        fill.GetTransform().SetLocalScale({0.5f, 2, 3});
        world.Tick(0.02f);  // the racers join the list
    }

    RacerController& Racer(const std::string& name, bool isPlayer) {
        return world.CreateObject(name).AddComponent<RacerController>([&](RacerController& r) {
            r.racers = &racers;
            r.isPlayer = isPlayer;
        });
    }
    engine::RectTransform& Rect(const std::string& name, engine::Vec3 local = engine::Vec3(0)) {
        auto& r = world.CreateObject(name).AddComponent<engine::RectTransform>();
        r.GetTransform().SetLocalPosition(local);
        return r;
    }
    // Called from the test body, so the bar starts with the racers already in the list and the
    // race length set. Rect objects are wired in before the component runs.
    UIRacerProgressController& MakeBar() {
        bar = &world.CreateObject("RaceBar").AddComponent<UIRacerProgressController>([&](auto& b) {
            b.racers = &racers;
            b.raceTotalDistance = &raceLength;
            b.playerProgress = &fill;
            b.playerPosition = &playerMarker;
            b.firstPosition = &leaderMarker;
            b.positionEnd = &end;
            b.playerTriangle = &triangle;
        });
        return *bar;
    }
    void Frame() { world.Tick(0.02f); }
    float X(engine::RectTransform& r) { return r.GetTransform().LocalPosition().x; }
};

TEST_F(UIRacerProgressControllerTest, ProgressIsTheShareOfTheRaceLengthCoveredClamped) {
    UIRacerProgressController& b = MakeBar();
    struct Case {
        float distanceToEnd;
        float progress;
    };
    // Behind the start (farther than the race length) shows 0; past the finish shows 1.
    for (const Case& c : {Case{100, 0}, Case{150, 0}, Case{75, 0.25f}, Case{20, 0.8f}, Case{0, 1}, Case{-3, 1}}) {
        // With a length of 100, a distance of 75 gives 1 - 75 / 100 = 0.25. A distance of 150
        // would give -0.5 and one of -3 would give 1.03; both are held to the range 0 to 1.
        player.SetDistanceToEnd(c.distanceToEnd);
        EXPECT_FLOAT_EQ(b.Progress(player), c.progress) << c.distanceToEnd;
    }
    // A length of zero has no share to compute, so the result is 0 even for a racer standing on
    // the finish.
    raceLength.SetValue(0);  // no level yet
    player.SetDistanceToEnd(0);
    EXPECT_FLOAT_EQ(b.Progress(player), 0);
}

TEST_F(UIRacerProgressControllerTest, TheFillScalesWithThePlayersProgressOnly) {
    MakeBar();
    player.SetDistanceToEnd(40);
    ai1.SetDistanceToEnd(10);
    Frame();
    // The player has covered 60 of 100. The other racer, at 0.9, must not affect the fill.
    EXPECT_EQ(fill.GetTransform().LocalScale(), engine::Vec3(0.6f, 2, 3));
}

TEST_F(UIRacerProgressControllerTest, BehindTheLeaderTheMarkersSplitAndThePointerShows) {
    MakeBar();
    player.SetPosition(2);
    player.SetDistanceToEnd(70);
    ai1.SetPosition(1);
    ai1.SetDistanceToEnd(30);
    // Rank 0 is first place. The leader stands at 0.8 x 500 = 400 and the player at 0.3 x 500 =
    // 150.
    ai2.SetPosition(0);
    ai2.SetDistanceToEnd(20);  // leader at progress 0.8
    Frame();
    EXPECT_FLOAT_EQ(X(leaderMarker), 400);
    EXPECT_FLOAT_EQ(X(playerMarker), 150);
    EXPECT_TRUE(triangle.ActiveSelf());
    // Only x moves on the track.
    EXPECT_FLOAT_EQ(leaderMarker.GetTransform().LocalPosition().y, -7);
    EXPECT_FLOAT_EQ(playerMarker.GetTransform().LocalPosition().y, 7);
}

TEST_F(UIRacerProgressControllerTest, InTheLeadBothMarkersSitAtThePlayerAndThePointerHides) {
    MakeBar();
    triangle.SetActive(true);
    player.SetPosition(0);
    player.SetDistanceToEnd(50);
    ai1.SetPosition(1);
    ai1.SetDistanceToEnd(60);
    Frame();
    EXPECT_FLOAT_EQ(X(leaderMarker), 250);
    EXPECT_FLOAT_EQ(X(playerMarker), 250);
    EXPECT_FALSE(triangle.ActiveSelf());
}

TEST_F(UIRacerProgressControllerTest, BeforeTheFirstRankingBothMarkersFollowThePlayer) {
    MakeBar();
    triangle.SetActive(true);
    player.SetDistanceToEnd(90);
    // If distance chose the leader, its marker would be at 0.9 x 500 = 450 rather than with the
    // player at 50.
    ai1.SetDistanceToEnd(10);  // ahead, but nobody is ranked yet
    Frame();
    EXPECT_FLOAT_EQ(X(leaderMarker), 50);
    EXPECT_FLOAT_EQ(X(playerMarker), 50);
    EXPECT_FALSE(triangle.ActiveSelf());
}

TEST_F(UIRacerProgressControllerTest, WithNobodyFirstTheLeadersMarkerStaysWhereItWas) {
    MakeBar();
    leaderMarker.GetTransform().SetLocalPosition({123, 0, 0});
    // No racer is given rank 0 here, so there is no leader to follow. The player's own marker
    // still moves, to 0.4 x 500 = 200.
    player.SetPosition(1);
    player.SetDistanceToEnd(60);
    ai1.SetPosition(2);
    Frame();
    EXPECT_FLOAT_EQ(X(leaderMarker), 123);
    EXPECT_FLOAT_EQ(X(playerMarker), 200);
}

TEST_F(UIRacerProgressControllerTest, WithoutThePlayerInTheListTheBarWaits) {
    MakeBar();
    world.Destroy(player.Owner());  // leaves the list at the end of the frame
    // The bar may still see the player during this frame. The marker and the fill are therefore
    // set by hand only afterwards, and the next frame must leave both alone.
    Frame();
    playerMarker.GetTransform().SetLocalPosition({42, 0, 0});
    fill.GetTransform().SetLocalScale({0.5f, 2, 3});
    Frame();
    EXPECT_FLOAT_EQ(X(playerMarker), 42);
    EXPECT_EQ(fill.GetTransform().LocalScale(), engine::Vec3(0.5f, 2, 3));
}

// On a course that bends back toward its start the straight line to the finish shrinks and
// grows again; along the course the bar only grows, at the share of the course covered, and
// a racer off the course (over the water) counts where its course point is.
TEST_F(UIRacerProgressControllerTest, AlongACourseThatBendsBackTheBarNeverRunsBackwards) {
    CurvesVariable& curves = world.CreateAsset<CurvesVariable>("LevelCurves");
    Vector3Variable& finish = world.CreateAsset<Vector3Variable>("LevelEndPosition");
    auto& spline = world.CreateObject("Course").AddComponent<engine::SplineCurve>([](engine::SplineCurve& c) {
        for (engine::Vec3 p : {engine::Vec3(0, 0, 0), engine::Vec3(0, 0, 40), engine::Vec3(20, 0, 60),
                               engine::Vec3(40, 0, 40), engine::Vec3(40, 0, 5)}) {
            engine::CurvePoint point;
            point.position = p;
            c.points.push_back(point);
        }
    });
    curves.Set({&spline});
    finish.SetValue({40, 0, 5});
    UIRacerProgressController& b = MakeBar();
    b.levelCurves = &curves;
    b.levelEndPosition = &finish;
    const engine::CurveMath* course = spline.Owner().GetComponent<engine::CurveMath>();
    ASSERT_NE(course, nullptr);
    const float length = course->Length();

    float last = -1;
    for (int step = 0; step <= 20; ++step) {
        const float d = length * static_cast<float>(step) / 20;
        SCOPED_TRACE(d);
        player.GetTransform().SetPosition(course->CalcPositionByDistance(d));
        // The straight line, which shrinks and grows again here, is not what the bar shows.
        player.SetDistanceToEnd(glm::distance(player.GetTransform().Position(), finish.Value()));
        const float p = b.Progress(player);
        EXPECT_NEAR(p, d / length, 0.02f);
        EXPECT_GE(p, last) << "the bar ran backwards";
        last = p;
    }
    EXPECT_NEAR(last, 1.0f, 0.02f);
    // Over the water past the bend, its nearest course point is what counts.
    const engine::Vec3 bend = course->CalcPositionByDistance(length * 0.5f);
    player.GetTransform().SetPosition(bend + engine::Vec3(0, 0, 6));
    EXPECT_NEAR(b.Progress(player), 0.5f, 0.05f);
}

}  // namespace
}  // namespace game
