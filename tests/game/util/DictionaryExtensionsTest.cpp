/*
 * Runs the same check on an ordered and a hashed map, so the helper may rely only on what both
 * offer.
 */
#include "game/util/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

namespace game {
namespace {

template <class Map>
class DictionaryExtensionsTest : public ::testing::Test {};

using Maps = ::testing::Types<std::map<std::string, int>, std::unordered_map<std::string, int>>;
TYPED_TEST_SUITE(DictionaryExtensionsTest, Maps);

TYPED_TEST(DictionaryExtensionsTest, AddOrUpdateAddsANewKeyAndReplacesAnOldOne) {
    TypeParam d{{"coins", 3}};
    DictionaryExtensions::AddOrUpdate(d, std::string("level"), 7);
    DictionaryExtensions::AddOrUpdate(d, std::string("coins"), 5);
    // Two entries, not three: "level" was added, while "coins" kept its entry and went from 3 to
    // 5.
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at("coins"), 5);
    EXPECT_EQ(d.at("level"), 7);
}

}  // namespace
}  // namespace game
