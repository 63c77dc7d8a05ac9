/*
 * Checks the list helpers in groups: shuffles with a fixed seed or the shared generator, random
 * picks, reading and appending at the end, searches by equality, clearing and walking. The tests
 * that use the shared generator seed it first, so their draws repeat from run to run. Where a call
 * must be refused, ErrorOf turns the thrown error into its message for comparison.
 */
#include "game/util/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "testing/ErrorOf.h"

namespace game {
namespace {

// Gives 0 to n - 1 in order, so a shuffled list can be compared with its start or sorted back to
// it. A negative n would become a huge size in the cast.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

using testing_support::ErrorOf;

struct SeededOrder {
    std::int32_t seed;
    std::vector<int> order;  // of 0..9
};

class ShuffleWithSeedTest : public ::testing::TestWithParam<SeededOrder> {};

// The levels are ordered by these shuffles: they must never change.
TEST_P(ShuffleWithSeedTest, GivesTheFixedOrder) {
    std::vector<int> list = Iota(10);
    ListExtensions::ShuffleWithSeed(list, GetParam().seed);
    EXPECT_EQ(list, GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShuffleWithSeedTest,
                         ::testing::Values(SeededOrder{0, {0, 4, 5, 8, 2, 1, 3, 6, 9, 7}},
                                           SeededOrder{1, {6, 8, 4, 1, 9, 7, 5, 3, 0, 2}}));

TEST(ListExtensionsTest, ShuffleWithSeedRepeatsForASeedAndIgnoresItsSign) {
    std::vector<int> a = Iota(12), b = Iota(12), c = Iota(12);
    ListExtensions::ShuffleWithSeed(a, 5);
    ListExtensions::ShuffleWithSeed(b, 5);
    ListExtensions::ShuffleWithSeed(c, -5);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_NE(a, Iota(12));
    // Sorting back shows that no element was lost or doubled. It comes after the comparisons above
    // because it destroys the order in a.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, Iota(12));

    // Not the shared generator: seeding it changes nothing.
    engine::Random::InitState(1);
    std::vector<int> d = Iota(12);
    ListExtensions::ShuffleWithSeed(d, 5);
    EXPECT_EQ(d, b);

    // Each list is copied out because the elements of an initializer list are constant and the
    // shuffle needs one it can change.
    for (std::vector<int> tiny : {std::vector<int>{}, std::vector<int>{7}}) {
        const std::vector<int> before = tiny;
        ListExtensions::ShuffleWithSeed(tiny, 3);
        EXPECT_EQ(tiny, before);
    }
}

TEST(ListExtensionsTest, ShuffleGivesEveryPermutationAlikeAndReturnsTheSameList) {
    engine::Random::InitState(2024);
    std::map<std::vector<int>, int> seen;
    constexpr int kRuns = 60000;
    for (int i = 0; i < kRuns; ++i) {
        std::vector<int> list = Iota(3);
        std::vector<int>& result = ListExtensions::Shuffle(list);
        ASSERT_EQ(&result, &list);
        ++seen[list];
    }
    // All six orders of three elements must turn up. Each is expected 60000 / 6 = 10000 times with
    // a standard deviation of about 91, so the margin of 400 is more than four deviations wide and
    // still well below the bias it has to catch.
    ASSERT_EQ(seen.size(), 6u);
    // A biased shuffle (every swap over the whole list) is off by about 1100 on some orders.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, kRuns / 6, 400) << order[0] << order[1] << order[2];
}

TEST(ListExtensionsTest, ShuffleOfOneElementLeavesItAndDrawsOnce) {
    engine::Random::InitState(9);
    std::vector<std::string> one{"only"};
    ListExtensions::Shuffle(one);
    const int next = engine::Random::Range(0, 1000);
    EXPECT_EQ(one, std::vector<std::string>{"only"});

    // From the same seed, one draw by hand must bring the generator to the same next number. A
    // shuffle that skipped the draw for a single element would shift later results for a seed.
    engine::Random::InitState(9);
    engine::Random::Range(0, 1);
    EXPECT_EQ(engine::Random::Range(0, 1000), next);
}

TEST(ListExtensionsTest, GetRandomItemReachesEveryElementAndRefusesAnEmptyList) {
    engine::Random::InitState(5);
    std::vector<int> list{10, 20, 30, 40};
    std::array<int, 4> counts{};
    for (int i = 0; i < 400; ++i) {
        int& item = ListExtensions::GetRandomItem(list);
        // The distance from the list's first element gives the index, which works only because a
        // reference is returned and not a copy. In an unsigned type, an address before the list
        // becomes a huge index and fails the check below.
        const auto index = static_cast<std::size_t>(&item - list.data());  // a reference into the list
        ASSERT_LT(index, list.size());
        ++counts[index];
    }
    // About 100 hits are expected for each element, so 50 leaves wide room for chance.
    for (int c : counts) EXPECT_GT(c, 50);

    std::vector<int> empty;
    EXPECT_EQ(ErrorOf([&] { ListExtensions::GetRandomItem(empty); }),
              "Trying to get random item of empty list.");
}

TEST(ListExtensionsTest, GetRandomDistinctItemsShufflesTheListAndTakesItsFront) {
    engine::Random::InitState(17);
    std::vector<std::string> list{"a", "b", "c"};
    const std::vector<std::string> picked = ListExtensions::GetRandomDistinctItems(list, 2);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_NE(picked[0], picked[1]);
    // The picks must match the front of the list as it is after the call, so the caller's own list
    // is reordered. Sorting it below shows that it keeps all its elements.
    EXPECT_EQ(picked[0], list[0]);
    EXPECT_EQ(picked[1], list[1]);
    std::vector<std::string> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(ListExtensions::GetRandomDistinctItems(list, 0).empty());
}

TEST(ListExtensionsTest, GetRandomDistinctItemsRefusesBeforeTouchingTheList) {
    struct Case {
        int n;
        const char* message;
    };
    // For three elements the largest allowed request is two. The list is compared after each
    // refusal, since a check made after the shuffle would leave it reordered.
    const Case cases[] = {
        {3, "Asking for too many random items."},  // every element is too many as well
        {4, "Asking for too many random items."},
        {-1, "Asking for a negative number of random items."},
    };
    for (const Case& c : cases) {
        std::vector<int> list{1, 2, 3};
        EXPECT_EQ(ErrorOf([&] { ListExtensions::GetRandomDistinctItems(list, c.n); }), c.message) << c.n;
        EXPECT_EQ(list, (std::vector<int>{1, 2, 3})) << c.n;
    }
}

TEST(ListExtensionsTest, LastReadsTheEndAndRefusesAnEmptyList) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(ListExtensions::Last(list), 3);
    const std::vector<int> empty;
    EXPECT_EQ(ErrorOf([&] { ListExtensions::Last(empty); }), "Trying to get last element of empty list.");
}

TEST(ListExtensionsTest, AddAppendsInOrderEvenFromItself) {
    std::vector<int> list{1, 2};
    ListExtensions::Add(list, std::vector<int>{3, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
    // Here source and target are the same list. Appending while reading from it could invalidate
    // the iterators or never reach an end, so the expected result is exactly one doubling.
    ListExtensions::Add(list, list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
}

// Equal by id only, as an element that defines its own equality.
struct Item {
    int id;
    std::string label;
    bool operator==(const Item& o) const { return id == o.id; }
};

TEST(ListExtensionsTest, FindIndexAndAddIfNotInsideUseTheElementsEquality) {
    std::vector<Item> list{{1, "a"}, {2, "b"}, {1, "c"}};
    // The labels differ on purpose, so only the id can match. Two entries have id 1 and the first,
    // at index 0, is returned; -1 means not found.
    EXPECT_EQ(ListExtensions::FindIndex(list, Item{1, "other"}), 0);
    EXPECT_EQ(ListExtensions::FindIndex(list, Item{2, ""}), 1);
    EXPECT_EQ(ListExtensions::FindIndex(list, Item{3, "a"}), -1);

    // An equal id is enough to refuse the item, even with a new label, and the stored "b" is not
    // replaced.
    ListExtensions::AddIfNotInside(list, Item{2, "again"});
    EXPECT_EQ(list.size(), 3u);
    ListExtensions::AddIfNotInside(list, Item{3, "new"});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.back().label, "new");
}

TEST(ListExtensionsTest, ClearEmptiesTheListOrMakesOne) {
    std::shared_ptr<std::vector<int>> none;
    // The pointer is taken by reference, so a null one can be given a new empty list.
    ListExtensions::Clear(none);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());

    auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    const auto* before = list.get();
    ListExtensions::Clear(list);
    // The same list object is emptied rather than exchanged, so other holders of the pointer see
    // it empty too.
    EXPECT_EQ(list.get(), before);
    EXPECT_TRUE(list->empty());
}

TEST(ListExtensionsTest, ForEachReadsTheCountAtEveryStep) {
    std::vector<int> list{1, 2};
    std::vector<std::pair<int, int>> visits;
    ListExtensions::ForEach(list, [&](const int& v, int i) {
        visits.emplace_back(v, i);
        // Element 1 appends 3 and element 2 appends 4; those two append nothing, so the walk ends
        // after four visits. Growing may move the elements, which is why v is not read after this
        // call.
        if (v < 3) list.push_back(v + 2);  // grows the list while it is walked
    });
    EXPECT_EQ(visits, (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 2}, {4, 3}}));

    ListExtensions::ForEach(list, {});  // an empty action does nothing
    EXPECT_EQ(list.size(), 4u);
}

}  // namespace
}  // namespace game
