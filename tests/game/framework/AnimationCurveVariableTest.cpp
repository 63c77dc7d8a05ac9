/*
 * Checks a shared curve asset whose EvaluateOverTime yields a routine that feeds curve values to
 * one callback and then calls another at the end. CurvePlayer starts that routine from its own
 * Start and notes the frame number with each call, so the tests compare timing and values
 * together. The curve is time squared, which lets an expected value be traced back to the share of
 * the duration that had passed.
 */
#include "game/framework/AnimationCurveVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace game {
namespace {

// Starts the curve's routine in its own start-up and writes "<frame>: <value>" for every
// value and "<frame>: over" at the end.
struct CurvePlayer : engine::Component {
    // Must be set in the set-up function passed to AddComponent, since Start dereferences it.
    const AnimationCurveVariable* curve = nullptr;
    float duration = 1;
    std::vector<std::string> calls;

    void Start() override {
        StartRoutine(curve->EvaluateOverTime(
            duration,
            [this](float v) { calls.push_back(std::to_string(Frame()) + ": " + std::to_string(int(v * 100))); },
            [this] { calls.push_back(std::to_string(Frame()) + ": over"); }));
    }
    int Frame() const { return GetWorld().GetTime().FrameCount(); }
};

class AnimationCurveVariableTest : public ::testing::Test {
protected:
    CurvePlayer& Play(float duration) {
        return world.CreateObject("Player").AddComponent<CurvePlayer>([&](CurvePlayer& p) {
            p.curve = &curve;
            p.duration = duration;
        });
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }

    engine::World world;
    // Value = time squared, so that each call shows which time it was made for.
    AnimationCurveVariable& curve = world.CreateAsset<AnimationCurveVariable>("Bounce", [](AnimationCurveVariable& c) {
        // Slopes of 0 at the start and 2 at the end make the cubic between these keys exactly t *
        // t.
        c.curve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}});
    });
};

TEST_F(AnimationCurveVariableTest, PassesTheCurveOverTheElapsedShareOfEachFrameThenTheEnd) {
    CurvePlayer& player = Play(1);
    // The curve ends on frame 5; the three further frames would reveal calls made after the end.
    Frames(8, 0.25f);
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"1: 0", "2: 6", "3: 25", "4: 56", "5: 100", "5: over"}));
}

TEST_F(AnimationCurveVariableTest, CountsScaledTime) {
    world.GetTime().SetTimeScale(0.5f);
    CurvePlayer& player = Play(0.25f);
    Frames(5, 0.25f);
    // At half speed a frame of 0.25 s counts as 0.125 s, half of the duration, so the second value
    // is 0.5 squared, or 25.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"1: 0", "2: 25", "3: 100", "3: over"}));
}

TEST_F(AnimationCurveVariableTest, ANonPositiveDurationEndsAtOnceWithTheValueAtOne) {
    for (float duration : {0.0f, -1.0f}) {
        CurvePlayer& player = Play(duration);
        Frames(1, 0.25f);
        // The world is reused, so the second round runs on a later frame and the label cannot be
        // fixed.
        const std::string frame = std::to_string(world.GetTime().FrameCount());
        EXPECT_EQ(player.calls, (std::vector<std::string>{frame + ": 100", frame + ": over"})) << duration;
    }
}

TEST_F(AnimationCurveVariableTest, EitherCallbackMayBeAbsent) {
    auto& runner = world.CreateObject("Runner").AddComponent<engine::Component>();
    float last = -1;
    runner.StartRoutine(curve.EvaluateOverTime(0.5f, [&](float v) { last = v; }, {}));
    runner.StartRoutine(curve.EvaluateOverTime(0.5f, {}, {}));
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(last, 1);
    // Both routines must have ended, including the one with no callbacks to show its progress.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace
}  // namespace game
