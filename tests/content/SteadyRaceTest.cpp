// Steady racing must not touch the heap: count what a frame of the first level's race asks
// of operator new, and what Bullet asks of malloc, once the race is 5 s old (coins picked
// up, food eaten, camera punches, falls and all).
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/World.h"
#include "engine/physics/BulletAllocator.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "testing/AllocationCount.h"
#include "testing/TempDataFolder.h"

namespace {

TEST(SteadyRaceTest, RacingFramesDoNotAllocateOnceTheRaceIsUnderWay) {
    if (!testing_support::AllocationCountingAvailable())
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    testing_support::TempDataFolder data("steady", 7);
    {
        engine::World world;
        content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()));
        content::RaceAssets& a = content::RaceScene::Assets(world);
        auto racing = [&] { return a.state->Is(game::GlobalStateType::IN_GAME); };
        for (int i = 0; i < 600 && !racing(); ++i) runner.Frame();
        ASSERT_TRUE(racing()) << "the autopilot starts the race";
        for (int i = 0; i < 300; ++i) runner.Frame();

        int coins = a.nbCoins->Value();
        const long long physics = engine::BulletAllocator::SystemAllocations();
        testing_support::BeginAllocationCount();
        // 20 s of racing: past several rows of coins whichever lanes the autopilot takes.
        for (int i = 0; i < 1200 && racing(); ++i) runner.Frame();
        const long long allocations = testing_support::EndAllocationCount().allocations;
        ASSERT_TRUE(racing()) << "still racing after the counted frames";
        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(engine::BulletAllocator::SystemAllocations(), physics) << "Bullet's blocks are all recycled";
        EXPECT_GT(a.nbCoins->Value(), coins) << "coins were picked up in the counted frames";
    }
}

}  // namespace
