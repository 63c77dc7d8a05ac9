/*
 * Checks that reloading the input asset restores its configured defaults without notifying
 * listeners.
 */
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "engine/core/World.h"
#include "game/input/InputVariable.h"

using namespace engine;
using namespace game;
using game::test::InputNotes;

namespace {

TEST(InputVariableTest, EnablingResetsToTheDefaultsQuietlyAndKeepsThePreviousValues) {
    World world;
    auto& input = world.CreateAsset<InputVariable>("PlayerInput", [](InputVariable& v) {
        v.isTouchingDefault = true;
        v.touchPositionDefault = {0.25f, 0.75f};
    });
    EXPECT_TRUE(input.IsTouching());
    EXPECT_EQ(input.TouchPosition(), Vec2(0.25f, 0.75f));
    input.SetTouchPosition({0.5f, 0.5f});
    input.SetIsTouching(false);
    // Subscribed after the two setters, so a note could come only from the reload.
    InputNotes notes(input);

    world.ReloadAsset(input);

    EXPECT_TRUE(notes.Take().empty());
    EXPECT_TRUE(input.IsTouching());
    EXPECT_EQ(input.TouchPosition(), Vec2(0.25f, 0.75f));
    // Without the reload touching the previous values, these still date from before the setters,
    // not false and (0.50, 0.50).
    EXPECT_TRUE(input.PreviousIsTouching());
    EXPECT_EQ(input.PreviousTouchPosition(), Vec2(0.25f, 0.75f));
}

}  // namespace
