#include "game/race/AIMoveController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/curve/SplineCurve.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenService.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/FoodController.h"

namespace game {
namespace {

using engine::Vec3;

// Two straight curves along +Z: curve 0 at x = 0 and curve 1 beside it at x = 10. The racer
// carries the locomotion and the eater it steers through; the player is a plain object.
class AIMoveControllerTest : public ::testing::Test {
protected:
    // A power of two has an exact float form, so 32 frames make exactly 0.5 s and 64 make 1 s. The
    // tests count on this to check the frame before a step is due and then the step itself.
    static constexpr float kFrame = 1.0f / 64.0f;  // adds up exactly

    // Members are built in the order they are declared, and nearly all that follow are created
    // through the world, so it has to stay first. Curve() may run this early because it touches
    // nothing but the world.
    engine::World world;
    engine::LogCapture log;
    CurvesVariable& curves = world.CreateAsset<CurvesVariable>("levelCurves");
    // With a single curve published, the racer has just curve 0 to follow, which keeps the
    // expected targets fixed. Tests that need both curves switch to `curves`.
    CurvesVariable& curve0Only = world.CreateAsset<CurvesVariable>("curve0Only");
    BoolVariable& playerIsForwardLevel = world.CreateAsset<BoolVariable>("playerIsForwardLevel");
    engine::SplineCurve& curve0 = Curve("Curve0", 0);
    engine::SplineCurve& curve1 = Curve("Curve1", 10);
    engine::SceneObject& player = world.CreateObject("Player");
    engine::SceneObject& racer = world.CreateObject("Racer");
    CharacterMoveController& locomotion = racer.AddComponent<CharacterMoveController>();
    CharacterEatController& eater = racer.AddComponent<CharacterEatController>([](CharacterEatController& e) {
        e.nbFoodMax = 2;  // one bite: weight 0.5
        e.foodTag = "Food";
    });
    AIMoveController& ai = racer.AddComponent<AIMoveController>([this](AIMoveController& a) {
        a.levelCurves = &curve0Only;
        a.durationBetweenNext = 0.5f;
        a.durationBetweenNextFlying = 0.25f;
        a.nextDistanceOffset = 5;
        a.xRangeFromCurve = 0;
        // The flying look-ahead runs from 10 at weight 0 to 30 at weight 1, so weight 0.5 gives 10
        // + 0.5 x 20 = 20.
        a.nextDistanceFlyOffsetRange = {10, 30};
        a.player = &player;
        a.maxDistanceToPlayer = 30;
        a.delayBetweenDistanceCheck = 1.0f;
        a.adjustedDistanceFromPlayerRange = {2, 6};
        a.playerIsForwardLevel = &playerIsForwardLevel;
    });

    // The curve lists and the flag are filled before the first tick, so components find them ready
    // when they start. The racer begins 10 behind the player, well inside maxDistanceToPlayer, so
    // a check from here moves nothing.
    void SetUp() override {
        curves.Set({&curve0, &curve1});
        curve0Only.Set({&curve0});
        playerIsForwardLevel.SetValue(true);
        racer.GetTransform().SetPosition({0, 0, 20});
        player.GetTransform().SetPosition({0, 0, 30});
        world.Tick(kFrame);  // everyone has started
    }

    engine::SplineCurve& Curve(const char* name, float x) {
        return world.CreateObject(name).AddComponent<engine::SplineCurve>([x](engine::SplineCurve& c) {
            c.points.resize(2);
            c.points[0].position = Vec3(x, 0, 0);
            c.points[1].position = Vec3(x, 0, 300);
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    Vec3 RacerPos() const { return racer.GetTransform().Position(); }
    static bool Near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }

    // How many draws `f` takes from the shared generator (0 or 1).
    static int DrawsTaken(const std::function<void()>& f) {
        // Seeds, runs `f`, then takes the next value. If that equals the first value of the same
        // seed, `f` drew nothing. Several draws would also be reported as 1, so the result tells
        // whether there was a draw, not how many.
        engine::Random::InitState(99);
        f();
        const float next = engine::Random::Value();
        engine::Random::InitState(99);
        const float first = engine::Random::Value();
        return next == first ? 0 : 1;
    }
};

TEST_F(AIMoveControllerTest, RightIsTheHorizontalSideOfTheTangent) {
    struct Case {
        Vec3 tangent, right;
    };
    // The result has unit length whatever the tangent's length: (0, 0, -3) gives (-1, 0, 0), not
    // -3. A vertical tangent must give zero rather than the NaN that normalizing a zero vector
    // would produce.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, -1}},
        {{0, 0, -3}, {-1, 0, 0}},
        {{0, 5, 5}, {1, 0, 0}},  // the slope does not tilt it
        {{0, 1, 0}, {0, 0, 0}},  // nothing horizontal to the side of
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(AIMoveController::RightOf(c.tangent), c.right))
            << c.tangent.x << "," << c.tangent.y << "," << c.tangent.z;
}

TEST_F(AIMoveControllerTest, LookAheadFollowsTheFlightAndTheWeight) {
    struct Case {
        const char* name;
        bool flying;
        float weight;
        float lookAhead;
        int draws;
    };
    // In flight the aim is 0 below weight 0.15, and from there on 10 + 20 x weight: 0.15 gives 13
    // and 1 gives 30. On the ground it is nextDistanceOffset, 5, up to and including weight 0.35,
    // with no random draw.
    const Case cases[] = {
        {"flying, empty", true, 0.0f, 0, 0},
        {"flying, light: aims beside itself", true, 0.1f, 0, 0},
        {"flying, just under 0.15", true, 0.149f, 0, 0},
        {"flying, at 0.15", true, 0.15f, 13, 0},
        {"flying, full", true, 1.0f, 30, 0},
        {"grounded, empty", false, 0.0f, 5, 0},
        {"grounded, at 0.35: no draw", false, 0.35f, 5, 0},
    };
    for (const Case& c : cases) {
        // No expected look-ahead is negative, so -1 would show up if the lambda never stored a
        // result.
        float got = -1;
        EXPECT_EQ(DrawsTaken([&] { got = ai.LookAhead(c.flying, c.weight); }), c.draws) << c.name;
        EXPECT_NEAR(got, c.lookAhead, 1e-4f) << c.name;
    }
}

TEST_F(AIMoveControllerTest, AHeavyGroundedRacerAimsFarWithChanceZeroPointFortyThree) {
    EXPECT_EQ(DrawsTaken([&] { ai.LookAhead(false, 0.5f); }), 1);
    // A fixed seed makes the count repeatable. Over 20000 draws the share has a standard deviation
    // of about 0.0035, so the 0.015 margin is roughly four of them: wide enough for another seed,
    // narrow enough to notice a changed chance.
    engine::Random::InitState(7);
    int far = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const float got = ai.LookAhead(false, 0.5f);
        // At weight 0.5 the far aim is 10 + 0.5 x 20 = 20 and the near one is 5, and nothing in
        // between is allowed. The test against 10 below just tells the two apart.
        ASSERT_TRUE(std::abs(got - 20) < 1e-4f || got == 5) << got;
        far += got > 10 ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(far) / n, 0.43, 0.015);
}

TEST_F(AIMoveControllerTest, TheTargetLiesAheadOnTheCurveWithinTheSidewaysRange) {
    ai.Begin();
    EXPECT_EQ(ai.CurrentCurve().Get(), &curve0);
    // The racer stands at z = 20 and looks 5 ahead, with no sideways range, so the target is
    // exactly z = 25 on the curve.
    EXPECT_TRUE(Near(ai.NextTarget(), Vec3(0, 0, 25)));

    ai.xRangeFromCurve = 2;
    // The racer is off the curve both sideways and in height, yet the target comes from its
    // distance along the curve, 40 + 5 = 45. The 200 tries must land on both sides of the centre
    // line.
    racer.GetTransform().SetPosition({1, 3, 40});
    bool left = false, right = false;
    for (int i = 0; i < 200; ++i) {
        const Vec3 target = ai.NextTarget();
        EXPECT_NEAR(target.z, 45, 1e-3f);
        EXPECT_NEAR(target.y, 0, 1e-4f) << "on the curve, whatever the racer's height";
        EXPECT_LE(std::abs(target.x), 2 + 1e-5f);
        (target.x < 0 ? left : right) = true;
    }
    EXPECT_TRUE(left && right);

    // After a bite (weight 0.5) the racer sometimes aims as far as a flying one: 10 + 0.5 x 20.
    engine::SceneObject& food = world.CreateObject("Food");
    food.SetTag("Food");
    food.AddComponent<FoodController>();
    // Calling the trigger handler directly feeds the racer without a physics contact, so its
    // position, and with it the distance along the curve, stays at 40.
    eater.OnTriggerEnter(food.AddComponent<engine::SphereCollider>());
    ASSERT_FLOAT_EQ(eater.Weight(), 0.5f);
    ai.xRangeFromCurve = 0;
    bool near = false, far = false;
    for (int i = 0; i < 100; ++i) {
        const float z = ai.NextTarget().z;
        EXPECT_TRUE(std::abs(z - 45) < 1e-3f || std::abs(z - 60) < 1e-3f) << z;
        (z < 50 ? near : far) = true;
    }
    EXPECT_TRUE(near && far);
}

TEST_F(AIMoveControllerTest, SteeringAimsAtTheTargetAndRepeatsOnRealTime) {
    // At a tenth of normal speed, 32 frames pass 0.5 s of real time but 0.05 s of game time. A
    // step timed on game time would not come within this test.
    world.GetTime().SetTimeScale(0.1f);  // slow motion
    racer.GetTransform().SetPosition({0, 4, 20});
    ai.Begin();
    EXPECT_TRUE(Near(locomotion.CurrentDirection(), glm::normalize(Vec3(0, -4, 5))))
        << "the direction keeps its vertical part";

    racer.GetTransform().SetPosition({3, 0, 20});
    // 31 frames are 31/64 s, one short of durationBetweenNext, so the direction must still be the
    // one set by Begin even though the racer has been moved.
    Frames(31);
    EXPECT_TRUE(Near(locomotion.CurrentDirection(), glm::normalize(Vec3(0, -4, 5)))) << "kept between two steps";
    Frames(1);  // 0.5 s of real time
    EXPECT_TRUE(Near(locomotion.CurrentDirection(), glm::normalize(Vec3(-3, 0, 5))));
    EXPECT_TRUE(ai.IsSteering());
}

TEST_F(AIMoveControllerTest, ALaggingRacerIsPutJustBehindAForwardPlayerOnCurveZero) {
    ai.levelCurves = &curves;
    struct Case {
        const char* name;
        bool forward;
        float playerZ;
        bool moved;
        float height = 3;       // the racer's, before the check
        float movedHeight = 3;  // after a move
        float finishZ = 290;    // where the finish line crosses curve 0
    };
    const Case cases[] = {
        {"exactly maxDistanceToPlayer behind", true, 130.0f, false},
        {"further behind", true, 130.5f, true},
        {"player ahead but flying or off course", false, 200.0f, false},
        {"racer ahead of the player", true, 50.0f, false},
        // Sinking into a gap: put down inside the island ahead, it could never get out.
        {"further behind and below the course", true, 130.5f, true, -2, 0},
        // Behind the line the racer still runs through the finish trigger.
        {"behind a player coasting past the finish", true, 134.0f, true, 3, 3, 130},
    };
    Vector3Variable& finish = world.CreateAsset<Vector3Variable>("levelEndPosition");
    ai.levelEndPosition = &finish;
    for (const Case& c : cases) {
        ai.Restart();
        // The racer follows curve 1 at distance 100, three units up (or as the case says).
        racer.GetTransform().SetPositionAndRotation({10, c.height, 100}, engine::math::Euler(0, 90, 0));
        player.GetTransform().SetPosition({0, 0, c.playerZ});
        finish.SetValue({0, 0, c.finishZ});
        playerIsForwardLevel.SetValue(c.forward);
        ai.Begin();  // checks at once

        const Vec3 p = RacerPos();
        if (c.moved) {
            EXPECT_NEAR(p.x, 0, 1e-4f) << c.name << ": on curve 0";
            EXPECT_EQ(p.y, c.movedHeight) << c.name << ": at its own height, never below the course";
            const float lastPlace = c.finishZ - AIMoveController::kMoveUpBeforeFinish;
            EXPECT_GE(p.z, std::min(c.playerZ - 6, lastPlace) - 1e-3f) << c.name;
            EXPECT_LE(p.z, std::min(c.playerZ - 2, lastPlace) + 1e-3f) << c.name;
            EXPECT_TRUE(Near(racer.GetTransform().Forward(), Vec3(0, 0, 1))) << c.name << ": facing along curve 0";
        } else {
            EXPECT_TRUE(Near(p, Vec3(10, c.height, 100))) << c.name;
        }
        EXPECT_TRUE(ai.IsCheckingDistance()) << c.name << ": the check always comes again";
        EXPECT_TRUE(ai.IsSteering()) << c.name;
    }
}

TEST_F(AIMoveControllerTest, TheCatchUpCheckRepeatsOnRealTimeAndWaitsForAForwardPlayer) {
    world.GetTime().SetTimeScale(0.1f);
    // The check made inside Begin finds the player 180 ahead but not forward, so it leaves the
    // racer alone and only schedules the next one.
    playerIsForwardLevel.SetValue(false);
    player.GetTransform().SetPosition({0, 0, 200});
    ai.Begin();
    EXPECT_NEAR(RacerPos().z, 20, 1e-4f);

    playerIsForwardLevel.SetValue(true);
    Frames(63);
    EXPECT_NEAR(RacerPos().z, 20, 1e-4f) << "not before the next check";
    Frames(1);  // 1 s of real time
    // Put 2 to 6 behind a player at 200, the racer lands between 194 and 198.
    EXPECT_GT(RacerPos().z, 190);
}

TEST_F(AIMoveControllerTest, RestartStopsTheRacerAndBothRepeatingSteps) {
    int stops = 0;
    locomotion.onStop.Add(this, [&] { ++stops; });
    ai.Begin();
    ASSERT_TRUE(ai.IsSteering());
    ASSERT_TRUE(ai.IsCheckingDistance());

    ai.Restart();
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(ai.IsSteering());
    EXPECT_FALSE(ai.IsCheckingDistance());
    // The player is now far enough ahead to trigger a catch-up, and 128 frames are 2 s, time for
    // two checks. A check that survived Restart would therefore move the racer.
    player.GetTransform().SetPosition({0, 0, 200});
    Frames(128);
    EXPECT_NEAR(RacerPos().z, 20, 1e-3f) << "no catch-up after a restart";
}

TEST_F(AIMoveControllerTest, ADestroyedRacerLeavesNoPendingSteps) {
    ai.Begin();
    world.Destroy(racer);
    // One frame lets the destruction take effect before the tweens are counted. The 2 s that
    // follow would run any leftover step against a racer that is gone.
    Frames(1);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
    Frames(128);
    EXPECT_TRUE(log.Texts("error").empty());
}

TEST_F(AIMoveControllerTest, WithoutCurvesTheRacerDoesNotSteerButStillChecks) {
    CurvesVariable& empty = world.CreateAsset<CurvesVariable>("empty");
    // A null list and an empty one must behave alike. The cast gives both entries the same pointer
    // type, which the braced list needs. With no curve, NextTarget falls back to the racer's own
    // position.
    for (CurvesVariable* published : {static_cast<CurvesVariable*>(nullptr), &empty}) {
        ai.levelCurves = published;
        ai.Begin();
        EXPECT_EQ(ai.CurrentCurve().Get(), nullptr);
        EXPECT_FALSE(ai.IsSteering());
        EXPECT_TRUE(ai.IsCheckingDistance());
        EXPECT_TRUE(Near(ai.NextTarget(), RacerPos()));
        ai.Restart();
    }
    ai.player = nullptr;  // nor without a player
    ai.levelCurves = &curves;
    ai.Begin();
    Frames(128);
    EXPECT_TRUE(log.Texts("error").empty());
}

}  // namespace
}  // namespace game
