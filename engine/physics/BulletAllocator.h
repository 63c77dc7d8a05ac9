#pragma once

#include <cstddef>

namespace engine {

// Bullet's memory, recycled. Bullet allocates through one pair of functions; the physics
// sends them here, where freed blocks wait in lists by size (powers of two from 32 B to
// 128 KiB) for the next request of their size instead of going back to malloc. Steady racing
// makes and drops broadphase pairs all the time (a racer passing food, coins and ground
// pieces), and each pair's collision algorithm sizes small arrays of its own: recycled, they
// stop costing a heap allocation once the race has seen its busiest moment. Larger blocks
// (a level's triangle tree) come from malloc and go back to it.
//
// Installed once, before any Bullet object exists (at start-up, and again harmlessly by the
// physics world), never taken away: a block must go back through the allocator that made it.
// Under the address sanitizer Bullet keeps its own allocator, so its memory stays checked.
class BulletAllocator {
public:
    static void Install();
    static bool Installed();
    // Makes blocks of the size class of `blockSize` until at least `count` of them exist
    // (free or in use), so that a race's busiest moment finds them waiting instead of going
    // to malloc when it first has that many pairs at once. Does nothing for large blocks or
    // when the allocator is not installed.
    static void Reserve(std::size_t blockSize, int count);
    // Blocks taken from malloc since start-up (recycled ones are not counted): what the
    // benchmark reports per frame.
    static long long SystemAllocations();
};

}  // namespace engine
