// Steady racing must not touch the heap: count what a frame of the first level's race asks
// of operator new, and what Bullet asks of malloc, once the race is 5 s old (coins picked
// up, food eaten, camera punches, falls and all).
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/TempDataFolder.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/World.h"
#include "engine/physics/BulletAllocator.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"

namespace {

// Only this thread's allocations while `counting` is on.
thread_local bool counting = false;
long long allocations = 0;

}  // namespace

// The address sanitizer brings its own allocator; counting is left to the plain builds.
#if !defined(__SANITIZE_ADDRESS__)
#define SNACK_COUNT_ALLOCATIONS 1
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

TEST(SteadyRaceTest, RacingFramesDoNotAllocateOnceTheRaceIsUnderWay) {
#if !defined(SNACK_COUNT_ALLOCATIONS)
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#endif
    content::testing::TempDataFolder data("steady", 7);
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
        allocations = 0;
        counting = true;
        for (int i = 0; i < 600 && racing(); ++i) runner.Frame();
        counting = false;
        ASSERT_TRUE(racing()) << "still racing after the counted frames";
        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(engine::BulletAllocator::SystemAllocations(), physics) << "Bullet's blocks are all recycled";
        EXPECT_GT(a.nbCoins->Value(), coins) << "coins were picked up in the counted frames";
    }
}

}  // namespace
