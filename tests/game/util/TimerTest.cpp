/*
 * Checks when a timer's action fires, by ticking a world in small steps and noting the unscaled
 * time of each run. A test configures a timer, calls DoActionAfterDelay and then lets frames pass,
 * since the wait advances only with the world's ticks. The recorded times and their number show
 * the length of the wait, which clock it follows and whether a call outlives its timer.
 */
#include "game/util/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/framework/FloatVariable.h"

namespace game {
namespace {

// One step is also the lateness allowed to a timer, because an action can only run on a frame.
constexpr float kStep = 0.01f;

class TimerTest : public ::testing::Test {
protected:
    // The test's settings go in first, then a listener that records each firing. It captures the
    // fixture and not the timer, so it still has somewhere to write when the timer has been
    // destroyed.
    Timer& MakeTimer(const std::function<void(Timer&)>& init) {
        return world.CreateObject("Timer").AddComponent<Timer>([&](Timer& t) {
            init(t);
            t.action.callbackEvent.AddPersistentListener([this] { fired.push_back(Now()); });
        });
    }
    float Now() const { return world.GetTime().UnscaledTime(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kStep) world.Tick(kStep);
    }

    engine::World world;
    std::vector<float> fired;  // real time of each run of the action
};

// delay 0.2 with deltaMax -1: the wait is 0.2 + U(-1, 1), never below 0, so 0 to 1.2 s.
TEST_F(TimerTest, WaitsTheJitteredDelayAndNeverLessThanNothing) {
    bool sawClampedWait = false;
    for (std::uint32_t seed = 0; seed < 24; ++seed) {
        fired.clear();
        engine::Random::InitState(seed);
        // Works out the wait from the seed's first draw: a draw of -0.7 would give 0.2 - 0.7 =
        // -0.5, which is held at 0.
        const float expected = std::max(0.2f + engine::Random::Range(-1.0f, 1.0f), 0.0f);
        sawClampedWait |= expected == 0;

        Timer& timer = MakeTimer([](Timer& t) {
            t.delay = 0.2f;
            t.deltaMax = -1;
        });
        // The expected value has used up the first draw, so the seed is set again right before the
        // call that makes its own.
        engine::Random::InitState(seed);
        const float start = Now();
        timer.DoActionAfterDelay();
        Run(1.3f);
        ASSERT_EQ(fired.size(), 1u) << "seed " << seed;
        const float waited = fired[0] - start;
        EXPECT_GE(waited, expected - 1e-3f) << "seed " << seed;
        EXPECT_LE(waited, expected + kStep + 1e-3f) << "seed " << seed;
        world.Destroy(timer.Owner());
    }
    EXPECT_TRUE(sawClampedWait) << "no seed drew a negative wait; pick others";
}

TEST_F(TimerTest, TakesItsBaseFromTheSharedVariable) {
    auto& shared =
        world.CreateAsset<FloatVariable>("spawnDelay", [](FloatVariable& v) { v.initialValue = 0.5f; });
    Timer& timer = MakeTimer([&](Timer& t) {
        t.useFloatVariable = true;
        t.delayVariable = &shared;
        t.delay = 5;  // not used
    });
    timer.DoActionAfterDelay();
    // The shared 0.5 s lies between the two checks at about 0.45 s and 0.55 s; the timer's own 5 s
    // would leave the list empty at both.
    Run(0.45f);
    EXPECT_TRUE(fired.empty());
    Run(0.1f);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, CountsRealTimeOnlyWhenToldTo) {
    Timer& scaled = MakeTimer([](Timer& t) { t.delay = 0.1f; });
    Timer& unscaled = MakeTimer([](Timer& t) {
        t.delay = 0.1f;
        t.ignoreTimeScale = true;
    });
    // At scale 0 game time stands still, so only the timer that ignores the scale can finish. The
    // other keeps its full 0.1 s and runs once the scale is back at 1.
    world.GetTime().SetTimeScale(0);
    scaled.DoActionAfterDelay();
    unscaled.DoActionAfterDelay();
    Run(0.2f);
    EXPECT_EQ(fired.size(), 1u);
    world.GetTime().SetTimeScale(1);
    Run(0.2f);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, EveryCallRunsEvenAfterTheTimerIsGone) {
    Timer& timer = MakeTimer([](Timer& t) { t.delay = 0.1f; });
    timer.DoActionAfterDelay();
    timer.DoActionAfterDelay();
    // Both calls are still waiting here, and neither replaces the other nor is dropped with the
    // timer, so two firings follow.
    world.DestroyImmediate(timer.Owner());
    Run(0.2f);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimerTest, RefusesAMissingDelayVariable) {
    Timer& timer = MakeTimer([](Timer& t) { t.useFloatVariable = true; });
    try {
        timer.DoActionAfterDelay();
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "No delay variable found.");
    }
    // The error comes from the call itself, and nothing may stay scheduled behind it.
    Run(0.1f);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace game
