/*
 * Ticks a world holding one FramerateController and checks that vertical sync goes off and that
 * the target rate returns to 120 after something else lowers it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/framework/FramerateController.h"

using namespace engine;
using namespace game;

namespace {

TEST(FramerateControllerTest, Holds120FramesPerSecondWithVerticalSyncOff) {
    World world;
    Time& time = world.GetTime();
    world.CreateObject("Framerate").AddComponent<FramerateController>();
    EXPECT_EQ(time.VSyncCount(), 1) << "nothing before the first frame";

    world.Tick(0.01f);
    EXPECT_EQ(time.TargetFrameRate(), 120);
    EXPECT_EQ(time.VSyncCount(), 0);

    time.SetTargetFrameRate(30);  // as a platform might on resume
    // A controller that wrote the rate just once would leave 30 here.
    world.Tick(0.01f);
    EXPECT_EQ(time.TargetFrameRate(), 120);
}

}  // namespace
