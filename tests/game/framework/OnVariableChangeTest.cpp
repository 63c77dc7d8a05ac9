/*
 * Checks when a general change watcher calls back, using a float variable and a string list as the
 * watched assets. Watch creates the component, a tick lets it subscribe, and later changes leave
 * notes that log.Take hands over and empties, so successive Take calls in a test cover separate
 * stretches of changes.
 */
#include "game/framework/OnVariableChange.h"

#include <gtest/gtest.h>

#include "WatcherLog.h"
#include "engine/core/World.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/StringListVariable.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

class OnVariableChangeTest : public ::testing::Test {
protected:
    // With withCallback false the callback field is left as it was constructed, which gives the
    // absent-callback case.
    OnVariableChange& Watch(RegisterableAsset* variable, bool withCallback = true) {
        return world.CreateObject("Watcher").AddComponent<OnVariableChange>([&](OnVariableChange& w) {
            w.variable = variable;
            if (withCallback) w.callback = log.Note("changed");
        });
    }
    void Frame() { world.Tick(0.02f); }

    engine::World world;
    test::WatcherLog log;
    FloatVariable& speed = world.CreateAsset<FloatVariable>("Speed");
};

TEST_F(OnVariableChangeTest, ReactsToEveryChangeFromItsFirstFrameOn) {
    Watch(&speed);
    speed.SetValue(1);  // before the first frame: not seen
    Frame();
    speed.SetValue(2);
    speed.SetValue(2);  // unchanged: no notification
    speed.SetValue(3);
    EXPECT_EQ(log.Take(), (Lines{"changed", "changed"}));

    // With this flag set, writing 3 over 3 notifies, where writing 2 over 2 above did not.
    speed.triggerIfSameValue = true;
    speed.SetValue(3);
    EXPECT_EQ(log.Take(), (Lines{"changed"}));
}

TEST_F(OnVariableChangeTest, WatchesListsAsWellAsValues) {
    auto& names = world.CreateAsset<StringListVariable>("Names");
    Watch(&names);
    Frame();
    names.Add("Pip");
    names.Clear();
    EXPECT_EQ(log.Take(), (Lines{"changed", "changed"}));
}

TEST_F(OnVariableChangeTest, KeepsReactingWhileDisabledAndStopsOnceDestroyed) {
    OnVariableChange& watcher = Watch(&speed);
    Frame();
    // Disabling does not drop the subscription; only the destruction further down ends it.
    watcher.SetEnabled(false);
    speed.SetValue(1);
    EXPECT_EQ(log.Take(), (Lines{"changed"}));

    world.Destroy(watcher.Owner());
    Frame();
    speed.SetValue(2);
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(OnVariableChangeTest, AnAbsentCallbackOrVariableIsSkipped) {
    engine::LogCapture errors;
    // The first watcher has a variable but no callback, the second a callback but no variable.
    // Neither may log an error when started or when speed changes.
    Watch(&speed, false);
    Watch(nullptr);
    Frame();
    speed.SetValue(1);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(errors.Texts("error").empty());
}

}  // namespace
}  // namespace game
