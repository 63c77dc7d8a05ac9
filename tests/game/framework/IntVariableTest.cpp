/*
 * Adds to integer variables, including past both ends of the range, and checks the value, the
 * previous value and whether a change was notified.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/World.h"
#include "game/framework/IntVariable.h"

using namespace engine;
using namespace game;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(IntVariableTest, AddGoesThroughTheSetterAndWrapsAround) {
    struct Case {
        int from, x, expected;
        bool notifies;
    };
    // Adding 0 assigns an equal value, so nobody is notified. In the last row the sum 4294967294
    // wraps modulo 2^32 to -2.
    const Case cases[] = {
        {2, 3, 5, true},
        {2, -5, -3, true},
        {5, 0, 5, false},
        {kMax, 1, kMin, true},
        {kMin, -1, kMax, true},
        {kMax, kMax, -2, true},
    };
    World world;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.x);
        // Each case gets its own asset, so no earlier value or callback carries over.
        auto& v = world.CreateAsset<IntVariable>("V", [&](IntVariable& a) { a.initialValue = c.from; });
        int count = 0;
        v.AddOnChangeCallback(&count, [&] { ++count; });
        v.Add(c.x);
        EXPECT_EQ(v.Value(), c.expected);
        EXPECT_EQ(v.PreviousValue(), c.from);
        EXPECT_EQ(count, c.notifies ? 1 : 0);
    }
}

}  // namespace
