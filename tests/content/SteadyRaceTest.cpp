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

// Whole races, seen (as in a window) and unseen (as headless without pictures): no frame of
// racing from 5 s in to the finish allocates, whatever comes up in it (the player dropping
// back and the pointer to the leader shown, a fall, a hint).
TEST(SteadyRaceTest, NoRacingFrameOfSixWholeRacesAllocatesSeenOrUnseen) {
    if (!testing_support::AllocationCountingAvailable())
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        testing_support::TempDataFolder data("steady-races", 7);
        engine::World world;
        world.SetSeen(seen);
        content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()));
        content::RaceAssets& a = content::RaceScene::Assets(world);
        long long allocations = 0, frames = 0;
        for (int race = 0; race < 6; ++race) {
            content::RaceResult r = runner.PlayOne(240, [&](float raceTime) {
                const long long counted = testing_support::EndAllocationCount().allocations;
                const bool racing = a.state->Is(game::GlobalStateType::IN_GAME);
                // A frame counts from the one after the count began, if it ends still racing.
                if (raceTime > 5.0f + 1.0f / 60.0f && racing) allocations += counted, ++frames;
                if (raceTime >= 5.0f && racing) testing_support::BeginAllocationCount();
            });
            testing_support::EndAllocationCount();
            EXPECT_TRUE(r.playerFinished) << "race " << race + 1;
        }
        EXPECT_GT(frames, 6 * 1000);
        EXPECT_EQ(allocations, 0);
    }
}

}  // namespace
