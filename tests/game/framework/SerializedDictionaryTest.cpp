/*
 * Checks that SerializedDictionary looks up a key in its list of values and returns a pointer to
 * the first match, or null when there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/framework/SerializedDictionary.h"

using namespace game;

namespace {

struct Named : SerializedDictionaryValue<std::string> {
    int number = 0;
};

TEST(SerializedDictionaryTest, FirstElementWithTheKeyWins) {
    SerializedDictionary<std::string, Named> d;
    d.values = {Named{{"A"}, 1}, Named{{"B"}, 2}, Named{{"A"}, 3}};
    ASSERT_NE(d["A"], nullptr);
    EXPECT_EQ(d["A"]->number, 1);
    ASSERT_NE(d["B"], nullptr);
    EXPECT_EQ(d["B"]->number, 2);
    EXPECT_EQ(d["C"], nullptr);
    // The pointer leads into `values` itself, so the write shows up in the stored element.
    d["B"]->number = 5;
    EXPECT_EQ(d.values[1].number, 5);
}

TEST(SerializedDictionaryTest, PointerKeysCompareByIdentityAndAnEmptyKeyMatchesNothingElse) {
    int a = 0, b = 0;
    struct Slot : SerializedDictionaryValue<const int*> {
        int number = 0;
    };
    SerializedDictionary<const int*, Slot> d;
    // The null-key slot stands first, so a lookup of &a that took it for a match would return it
    // instead of null.
    d.values = {Slot{{nullptr}, 1}, Slot{{&b}, 2}};
    EXPECT_EQ(d[&a], nullptr);
    ASSERT_NE(d[&b], nullptr);
    EXPECT_EQ(d[&b]->number, 2);
}

}  // namespace
