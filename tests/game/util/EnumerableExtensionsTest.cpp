/*
 * Draws random elements from a set and a list, neither of which can be indexed, and checks the
 * error for an empty sequence.
 */
#include "game/util/EnumerableExtensions.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>

#include "engine/core/Error.h"

namespace game {
namespace {

TEST(EnumerableExtensionsTest, RandomPicksAnElementOfAnySequence) {
    const std::set<int> set{4, 8, 15};
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(set.count(EnumerableExtensions::Random(set)));
    EXPECT_EQ(EnumerableExtensions::Random(std::list<std::string>{"only"}), "only");
}

TEST(EnumerableExtensionsTest, RandomRefusesAnEmptySequence) {
    try {
        EnumerableExtensions::Random(std::list<int>{});
        // Reached only if nothing was thrown; without it a silent return would pass.
        ADD_FAILURE() << "an empty sequence gave an element";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "Trying to get random element of empty sequence.");
    }
}

}  // namespace
}  // namespace game
