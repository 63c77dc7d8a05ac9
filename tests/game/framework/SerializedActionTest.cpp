/*
 * Checks that SerializedAction schedules its action's callback after the delay, and throws an
 * Error naming the object's path when no action is set.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/SerializedAction.h"

using namespace engine;
using namespace game;

namespace {

TEST(SerializedActionTest, DoRunsTheActionWithItsDelay) {
    World world;
    int runs = 0;
    auto& a = world.CreateObject("Action").AddComponent<SerializedAction>([&](SerializedAction& s) {
        s.action.emplace();
        s.action->delay = {0.25f, 0.25f};
        s.action->callbackEvent.AddPersistentListener([&] { ++runs; });
    });
    a.Do();
    a.Do();
    EXPECT_EQ(runs, 0);
    // One frame as long as the delay is enough to run both pending calls.
    world.Tick(0.25f);
    EXPECT_EQ(runs, 2) << "each Do schedules its own call";
}

TEST(SerializedActionTest, DoWithoutActionIsAnError) {
    World world;
    SceneObject& parent = world.CreateObject("Menu");
    auto& a = world.CreateObject("Play", &parent.GetTransform()).AddComponent<SerializedAction>();
    try {
        a.Do();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        // The path includes the parent, so the message places the object in the hierarchy.
        EXPECT_STREQ(e.what(), "No action found on /Menu/Play");
    }
}

}  // namespace
