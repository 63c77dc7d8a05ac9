#include "engine/physics/BulletAllocator.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

TEST(BulletAllocatorTest, FreedBlocksServeTheNextRequestsOfTheirSizeAndLargeOnesGoBack) {
    if (!BulletAllocator::Installed()) GTEST_SKIP() << "Bullet keeps its own allocator under the address sanitizer";
    for (int alignment : {1, 16, 64}) {
        void* a = btAlignedAlloc(100, alignment);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % static_cast<std::uintptr_t>(alignment), 0u) << alignment;
        std::memset(a, 0xab, 100);
        btAlignedFree(a);
        const long long before = BulletAllocator::SystemAllocations();
        void* b = btAlignedAlloc(90, alignment);  // the same size class
        EXPECT_EQ(b, a) << "the block just freed serves the next request of its size";
        EXPECT_EQ(BulletAllocator::SystemAllocations(), before);
        btAlignedFree(b);
    }
    const long long before = BulletAllocator::SystemAllocations();
    for (int i = 0; i < 3; ++i) btAlignedFree(btAlignedAlloc(1 << 20, 16));
    EXPECT_EQ(BulletAllocator::SystemAllocations(), before + 3) << "a megabyte is not kept";
}

// Blocks reserved ahead serve the first requests of their size; a second reserve of the
// same count makes nothing more.
TEST(BulletAllocatorTest, ReservedBlocksServeTheFirstRequestsOfTheirSize) {
    if (!BulletAllocator::Installed()) GTEST_SKIP() << "Bullet keeps its own allocator under the address sanitizer";
    constexpr std::size_t kBytes = 40000;  // a size class nothing else in this test asks for
    const long long before = BulletAllocator::SystemAllocations();
    BulletAllocator::Reserve(kBytes, 5);
    EXPECT_EQ(BulletAllocator::SystemAllocations(), before + 5);
    BulletAllocator::Reserve(kBytes, 5);
    EXPECT_EQ(BulletAllocator::SystemAllocations(), before + 5) << "five exist already";
    void* blocks[5];
    for (void*& b : blocks) b = btAlignedAlloc(kBytes - 100, 16);
    EXPECT_EQ(BulletAllocator::SystemAllocations(), before + 5) << "the reserve served all five";
    void* sixth = btAlignedAlloc(kBytes - 100, 16);
    EXPECT_EQ(BulletAllocator::SystemAllocations(), before + 6) << "past the reserve comes malloc";
    btAlignedFree(sixth);
    for (void* b : blocks) btAlignedFree(b);
    const long long large = BulletAllocator::SystemAllocations();
    BulletAllocator::Reserve(1 << 20, 3);
    EXPECT_EQ(BulletAllocator::SystemAllocations(), large) << "large blocks are never kept, so never reserved";
}

// A body whose collider sits off its centre (a compound in Bullet, like a racer) crossing a
// row of triggers: every crossing makes and drops broadphase pairs, and after the first pass
// their memory is all recycled.
TEST(BulletAllocatorTest, PassingTheSameTriggersAgainTakesNothingNewFromTheSystem) {
    if (!BulletAllocator::Installed()) GTEST_SKIP() << "Bullet keeps its own allocator under the address sanitizer";
    World world;
    struct Counter : Component {
        int enters = 0;
        void OnTriggerEnter(Collider&) override { ++enters; }
    };
    for (int i = 0; i < 10; ++i) {
        SceneObject& food = world.CreateObject("Food");
        food.GetTransform().SetPosition({2.0f + i * 2.0f, 0, 0});
        food.AddComponent<SphereCollider>([](SphereCollider& s) {
            s.radius = 0.4f;
            s.isTrigger = true;
        });
    }
    SceneObject& racer = world.CreateObject("Racer");
    racer.AddComponent<SphereCollider>([](SphereCollider& s) {
        s.radius = 0.5f;
        s.center = {0, 0.5f, 0};
    });
    auto& body = racer.AddComponent<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
    auto& counter = racer.AddComponent<Counter>();
    auto pass = [&] {
        racer.GetTransform().SetPosition({0, -0.5f, 0});
        world.Tick(0.02f);
        body.SetVelocity({10, 0, 0});
        for (int i = 0; i < 120; ++i) world.Tick(0.02f);
    };
    // Two passes to warm up: the broadphase's trees and Bullet's own pools fill up too.
    pass();
    pass();
    ASSERT_EQ(counter.enters, 20);
    const long long warm = BulletAllocator::SystemAllocations();
    for (int k = 0; k < 3; ++k) pass();
    EXPECT_EQ(counter.enters, 50);
    EXPECT_EQ(BulletAllocator::SystemAllocations(), warm);
}

}  // namespace
