/*
 * Runs a bool-variable watcher inside a ticking world and compares the notes its two reactions
 * leave in a log. Watch fills in the component's fields through the init callback, and Frame ticks
 * the world so that its start can run. A value set before that first tick is seen only if
 * evaluateOnStart is set.
 */
#include "game/framework/OnBoolVariableChange.h"

#include <gtest/gtest.h>

#include "WatcherLog.h"
#include "engine/core/World.h"
#include "game/framework/BoolVariable.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

class OnBoolVariableChangeTest : public ::testing::Test {
protected:
    OnBoolVariableChange& Watch(bool evaluateOnStart, BoolVariable* variable) {
        return world.CreateObject("Watcher").AddComponent<OnBoolVariableChange>([&](OnBoolVariableChange& w) {
            w.variable = variable;
            w.onTrue = log.Note("true");
            w.onFalse = log.Note("false");
            w.evaluateOnStart = evaluateOnStart;
        });
    }
    void Frame() { world.Tick(0.02f); }

    engine::World world;
    test::WatcherLog log;
    // Starts true, so SetValue(false) is a real change of value in both tests that call it.
    BoolVariable& sound = world.CreateAsset<BoolVariable>("Sound", [](BoolVariable& v) { v.initialValue = true; });
};

TEST_F(OnBoolVariableChangeTest, RunsTheReactionOfEachNewValue) {
    Watch(false, &sound);
    Frame();
    EXPECT_TRUE(log.Take().empty());  // nothing until the flag changes
    sound.SetValue(false);
    sound.SetValue(true);
    EXPECT_EQ(log.Take(), (Lines{"false", "true"}));
}

TEST_F(OnBoolVariableChangeTest, EvaluateOnStartCatchesUpOnTheValueHeldAtStart) {
    Watch(true, &sound);
    sound.SetValue(false);  // before the first frame: only the start evaluation sees it
    // The watcher is not yet subscribed before its first tick, so the write leaves no note. The
    // start evaluation then reads false and runs onFalse once.
    EXPECT_TRUE(log.Take().empty());
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"false"}));
}

TEST_F(OnBoolVariableChangeTest, WithoutAVariableItFailsAtStart) {
    engine::LogCapture errors;
    Watch(true, nullptr);
    Frame();
    EXPECT_EQ(errors.Texts("error"), (Lines{"No bool variable found on /Watcher"}));
    EXPECT_TRUE(log.Take().empty());
}

}  // namespace
}  // namespace game
