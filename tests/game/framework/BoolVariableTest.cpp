/*
 * Checks that inverting a bool variable goes through its setter: each flip updates the current and
 * the previous value and notifies the callback once, starting from false.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/BoolVariable.h"

using namespace engine;
using namespace game;

namespace {

TEST(BoolVariableTest, InvertFlipsThroughTheSetter) {
    World world;
    auto& v = world.CreateAsset<BoolVariable>("Sound");
    int count = 0;
    v.AddOnChangeCallback(&count, [&] { ++count; });

    v.Invert();
    EXPECT_TRUE(v.Value());
    EXPECT_FALSE(v.PreviousValue());
    EXPECT_EQ(count, 1);

    v.Invert();
    EXPECT_FALSE(v.Value());
    EXPECT_TRUE(v.PreviousValue());
    EXPECT_EQ(count, 2);
}

}  // namespace
