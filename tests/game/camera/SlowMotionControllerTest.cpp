/*
 * Follows slow motion cycles frame by frame and checks the time scale and the fixed step together.
 * Do starts a cycle from a SlowMotionType: an eased descent to 0.1, a hold, and an eased return to
 * 1, all measured in real time. The tests advance the world with Run and compare through
 * ExpectScale, then cover the ways a cycle can be cut short: a new Do, Stop, or destruction of the
 * owner.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "game/camera/SlowMotionController.h"
#include "game/camera/SlowMotionType.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary: every phase boundary lands on a frame

struct FixedStepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct SlowMotionControllerTest : ::testing::Test {
    World world;
    LogCapture logs;
    Time& time = world.GetTime();
    SlowMotionController& slowMotion = world.CreateObject("SlowMotion").AddComponent<SlowMotionController>();

    SlowMotionType& Type(const char* name, float in, float freeze, float out,
                         std::optional<Ease> inEase = Ease::Linear, std::optional<Ease> outEase = Ease::Linear) {
        return world.CreateAsset<SlowMotionType>(name, [&](SlowMotionType& t) {
            t.InDuration = in;
            t.InEaseType = inEase;
            t.FreezeDuration = freeze;
            t.OutDuration = out;
            t.OutEaseType = outEase;
        });
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole number of frames, so 0.75 s gives
        // 3 ticks even if the division comes out slightly low.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Tick(kFrame);
    }
    void ExpectScale(float scale, const char* when) {
        EXPECT_NEAR(time.TimeScale(), scale, 1e-5f) << when;
        // The fixed step shrinks with the time scale: at 0.1 it is 0.002 s.
        EXPECT_NEAR(time.FixedDeltaTime(), scale * 0.02f, 1e-6f) << when;
    }
};

TEST_F(SlowMotionControllerTest, ACycleEasesDownHoldsAndReturnsInRealTime) {
    slowMotion.Do(&Type("Finish", 0.5f, 1, 0.5f));
    EXPECT_TRUE(slowMotion.IsRunning());
    Run(0.25f);
    ExpectScale(0.55f, "halfway down");
    Run(0.25f);
    ExpectScale(0.1f, "down");
    Run(0.75f);
    ExpectScale(0.1f, "holding");
    // 0.25 s of the 1 s hold is left here, so this run finishes the hold and then covers half of
    // the 0.5 s return: 0.1 + 0.9 / 2 = 0.55.
    Run(0.5f);
    ExpectScale(0.55f, "halfway back");
    Run(0.25f);
    // The comparison is exact on purpose: the end of a cycle must leave 1 itself, not a value an
    // ease has merely come close to.
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(slowMotion.IsRunning());
}

TEST_F(SlowMotionControllerTest, PhysicsKeepsFiftyStepsPerRealSecondWhileSlowed) {
    auto& counter = world.CreateObject("Physics").AddComponent<FixedStepCounter>();
    slowMotion.Do(&Type("Long", 0, 10, 0));
    Run(0.5f);
    ExpectScale(0.1f, "held");
    // Steps taken while the slowdown was settling are dropped, so that only one full second at 0.1
    // is counted.
    counter.steps = 0;
    Run(1);
    EXPECT_NEAR(counter.steps, 50, 1) << "0.1 s of game time in steps of 0.002 s";
}

TEST_F(SlowMotionControllerTest, AllDurationsZeroEndsAtNormalSpeed) {
    slowMotion.Do(&Type("Instant", 0, 0, 0));
    Run(0.5f);
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
    EXPECT_FALSE(slowMotion.IsRunning());
}

TEST_F(SlowMotionControllerTest, ANewCycleStartsFromThePresentTimeScale) {
    SlowMotionType& first = Type("First", 0.5f, 1, 0.5f);
    slowMotion.Do(&first);
    Run(0.25f);
    slowMotion.Do(&first);  // at 0.55, on the way down
    // The new descent takes its full 0.5 s from 0.55, so half of it gives 0.55 - 0.45 / 2 = 0.325.
    Run(0.25f);
    ExpectScale(0.325f, "halfway from 0.55 to 0.1");

    slowMotion.Do(&first);
    Run(0.75f);  // into the hold
    slowMotion.Do(&Type("Second", 0.5f, 2, 0.5f));
    Run(0.25f);
    ExpectScale(0.1f, "a descent from 0.1 stays at 0.1");
    // 0.25 s completes the descent and 1.75 s goes into the 2 s hold. The first cycle would have
    // been back at 1 by now, so a reading of 0.1 also shows that it was replaced.
    Run(2);
    ExpectScale(0.1f, "the new hold");
    Run(0.5f);
    ExpectScale(0.55f, "halfway back");
    Run(0.25f);
    EXPECT_EQ(time.TimeScale(), 1);
}

TEST_F(SlowMotionControllerTest, StopRestoresNormalTimeAtOnceAndForGood) {
    slowMotion.Do(&Type("Finish", 0.5f, 1, 0.5f));
    Run(0.25f);
    slowMotion.Stop();
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
    // Longer than the whole 2 s cycle, so any phase still scheduled would show itself by changing
    // the scale.
    Run(3);
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
    EXPECT_NO_THROW(slowMotion.Stop()) << "harmless when idle";
}

TEST_F(SlowMotionControllerTest, EasesShapeEachPhaseAndUnsetTakesTheServiceDefault) {
    struct Case {
        const char* what;
        std::optional<Ease> ease;
        Ease expected;
    };
    // The three eases differ clearly at the midpoint: Linear gives 0.5, InQuad 0.25 and OutQuad
    // 0.75, which on the way down means scales of 0.55, 0.775 and 0.325.
    const Case cases[] = {
        {"Linear", Ease::Linear, Ease::Linear},
        {"InQuad", Ease::InQuad, Ease::InQuad},
        {"unset", std::nullopt, Ease::OutQuad},
    };
    for (const Case& c : cases) {
        slowMotion.Do(&Type(c.what, 0.5f, 0, 0.5f, c.ease, c.ease));
        Run(0.25f);
        ExpectScale(1 + (0.1f - 1) * ease::Evaluate(c.expected, 0.5f), c.what);
        // There is no hold, so 0.5 s finishes the descent and reaches the middle of the return.
        Run(0.5f);
        ExpectScale(0.1f + (1 - 0.1f) * ease::Evaluate(c.expected, 0.5f), c.what);
        // Each case assumes a descent from 1, but the return is only half done here; stopping puts
        // the scale back before the next Do.
        slowMotion.Stop();
    }
}

TEST_F(SlowMotionControllerTest, DestroyedInMidCycleLeavesNormalTimeBehind) {
    slowMotion.Do(&Type("Finish", 0.5f, 1, 0.5f));
    Run(0.5f);
    // The time scale belongs to the world and outlives the controller, so destruction in the
    // slowed state has to restore it.
    world.DestroyImmediate(slowMotion.Owner());
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST_F(SlowMotionControllerTest, ACycleWithoutATypeIsAnError) {
    try {
        slowMotion.Do(nullptr);
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No slow motion type found.");
    }
}

}  // namespace
