/*
 * Checks that the component turns the shared input into one touch event per press and one release
 * event at its end, with its touching flag following along.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestScene.h"
#include "game/input/InputTouchController.h"

using namespace engine;
using namespace game;
using game::test::InputTestScene;

namespace {

TEST(InputTouchControllerTest, RaisesOnPressAndReleaseButNotOnMoves) {
    InputTestScene scene;
    std::vector<std::string> events;
    auto& touch = scene.world.CreateObject("Touch").AddComponent<InputTouchController>([&](InputTouchController& c) {
        c.playerInput = scene.playerInput;
        c.onTouch.callbackEvent.AddPersistentListener([&] { events.push_back("touch"); });
        c.onRelease.callbackEvent.AddPersistentListener([&] { events.push_back("release"); });
    });
    scene.Frame();

    scene.Press({0.5f, 0.5f});
    scene.Move({0.6f, 0.5f});
    // A repeated Touch while the finger is still down must not raise the event again, so the list
    // keeps its single entry.
    scene.inputController->Touch();
    EXPECT_EQ(events, (std::vector<std::string>{"touch"}));
    EXPECT_TRUE(touch.IsTouching());

    scene.Release({0.6f, 0.5f});
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "release"}));
    EXPECT_FALSE(touch.IsTouching());
}

}  // namespace
