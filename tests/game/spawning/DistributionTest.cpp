/*
 * Checks a weighted random draw over pool kinds: how running sums decide an item, how weights are
 * repaired when the list changes, and how a unique item avoids coming twice in a row. The fixture
 * builds a distribution from short name-and-weight entries, and tests foresee a draw by seeding
 * the shared generator, reading r and seeding again. The index of the last draw carries over from
 * one draw to the next, so the repeat tests draw in order on one object. Some tests write to the
 * public item list directly, which skips the repair, and others go through Add, RemoveAt or
 * OnValidate, which run it.
 */
#include "game/spawning/Distribution.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/spawning/DistributionPool.h"
#include "game/spawning/ObjectPoolTypeVariable.h"
#include "testing/ErrorOf.h"

namespace game {
namespace {

using testing_support::ErrorOf;

struct Entry {
    const char* name;
    float weight;
    bool unique = false;
};

// The pool-kind instance over kinds named A, B, C... Draws are driven by seeds: the first
// number a draw takes from the shared generator is its r, so seeding, reading r, and seeding
// again lets a test know the r of the next draw.
class DistributionTest : public ::testing::Test {
protected:
    // The items go in raw, but the weights are already repaired when this returns: an entry of
    // {"A", 5} alone comes back with weight 1. Tests that need odd weights must set them on the
    // items afterwards.
    DistributionPool& Make(std::vector<Entry> entries) {
        return world.CreateObject("Spawner").AddComponent<DistributionPool>([&](DistributionPool& d) {
            for (const Entry& e : entries) {
                DistributionItemPool item;
                item.weight = e.weight;
                item.unique = e.unique;
                item.value = Kind(e.name);
                d.items.push_back(item);
            }
        });
    }
    // Looking up a new name inserts a null pointer, which is then filled, so a name used twice
    // within a test yields the same asset.
    ObjectPoolTypeVariable* Kind(const std::string& name) {
        auto& kind = kinds[name];
        if (!kind) kind = &world.CreateAsset<ObjectPoolTypeVariable>(name);
        return kind;
    }
    // The total must equal the weight sum the next draw will use, or the r returned here is scaled
    // differently from the one the draw sees. The second seeding rewinds the generator so that the
    // draw takes this same number.
    static float PeekR(std::uint32_t seed, float total) {
        engine::Random::InitState(seed);
        const float r = engine::Random::Range(0.0f, total);
        engine::Random::InitState(seed);
        return r;
    }
    static std::vector<float> Weights(const DistributionPool& d) {
        std::vector<float> out;
        for (const auto& item : d.Items()) out.push_back(item.Weight());
        return out;
    }
    engine::World world;
    std::map<std::string, ObjectPoolTypeVariable*> kinds;
};

// The sums are 1 and 1 + 3 = 4, and the percentages are 1/4 and 3/4 of 100.
TEST_F(DistributionTest, KeepsRunningSumsAndPercentages) {
    DistributionPool& d = Make({{"A", 1}, {"B", 3}});
    EXPECT_FLOAT_EQ(d.Items()[0].CombinedWeight(), 1);
    EXPECT_FLOAT_EQ(d.Items()[1].CombinedWeight(), 4);
    EXPECT_FLOAT_EQ(d.Items()[0].Percentage(), 25);
    EXPECT_FLOAT_EQ(d.Items()[1].Percentage(), 75);
    EXPECT_FLOAT_EQ(d.CombinedWeight(), 4);
}

TEST_F(DistributionTest, TheDrawTakesTheFirstItemWhoseRunningSumReachesR) {
    // The running sums are 1, 1 and 4. Z shares its sum with A, so an r up to 1 stops at A first
    // and a larger r passes both and reaches B.
    DistributionPool& d = Make({{"A", 1}, {"Z", 0}, {"B", 3}});
    int a = 0, b = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        const float r = PeekR(seed, 4);
        ObjectPoolTypeVariable* drawn = d.Draw();
        EXPECT_EQ(drawn->Name(), r <= 1 ? "A" : "B") << "r = " << r;
        (r <= 1 ? a : b)++;
    }
    EXPECT_GT(a, 0);  // both sides of the boundary were tried, and Z never came out
    EXPECT_GT(b, 0);
}

TEST_F(DistributionTest, DrawsInProportionToTheWeights) {
    DistributionPool& d = Make({{"A", 1}, {"B", 3}});
    engine::Random::InitState(2024);
    int a = 0;
    for (int i = 0; i < 4000; ++i)
        if (d.Draw()->Name() == "A") ++a;
    // A should get 1/4 of 4000 draws. The standard deviation is about 27, so a margin of 100
    // leaves room for chance but still catches a wrong proportion.
    EXPECT_NEAR(a, 1000, 100);
}

TEST_F(DistributionTest, WeightsChangedSinceTheLastDrawCount) {
    DistributionPool& d = Make({{"A", 1}, {"B", 1}});
    // The weights change without any call on the distribution, so the draw itself has to add them
    // up again. With the old sums of 1 and 2, half of the range would still give A.
    d.items[0].weight = 0;
    d.items[1].weight = 2;
    engine::Random::InitState(5);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(d.Draw()->Name(), "B");
    EXPECT_FLOAT_EQ(d.Items()[1].Percentage(), 100);
}

TEST_F(DistributionTest, AnAllZeroListKeepsItsOldPercentagesAndDrawsTheFirstItem) {
    DistributionPool& d = Make({{"A", 1}, {"B", 3}});
    d.items[0].weight = 0;  // bypassing the repair, as a script editing the list would
    d.items[1].weight = 0;
    // The total is 0, so r is 0 and the first running sum, also 0, already reaches it. The
    // percentages stay at the 25 and 75 worked out from weights 1 and 3.
    EXPECT_EQ(d.Draw()->Name(), "A");
    EXPECT_FLOAT_EQ(d.Items()[0].Percentage(), 25);
    EXPECT_FLOAT_EQ(d.Items()[1].Percentage(), 75);
}

TEST_F(DistributionTest, ListChangesRepairTheWeights) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<float> repaired;
    };
    const Case cases[] = {
        {"a single item weighs 1", {{"A", 5}}, {1}},
        {"negatives become 0, and with nothing left the first weighs 1", {{"A", -1}, {"B", 0}, {"C", -3}}, {1, 0, 0}},
        {"positive weights stay", {{"A", 2}, {"B", -1}, {"C", 0.5f}}, {2, 0, 0.5f}},
    };
    for (const Case& c : cases) EXPECT_EQ(Weights(Make(c.entries)), c.repaired) << c.what;

    // The lone A is repaired from 2 to 1, and that repaired value is what the later additions
    // build on. The -2 becomes 0 because A still has weight, and the 4 is kept as it is.
    DistributionPool& d = Make({{"A", 2}});
    EXPECT_EQ(Weights(d), (std::vector<float>{1}));
    d.Add(Kind("B"), -2);
    EXPECT_EQ(Weights(d), (std::vector<float>{1, 0}));
    d.Add(Kind("C"), 4);
    EXPECT_EQ(Weights(d), (std::vector<float>{1, 0, 4}));
    EXPECT_FALSE(d.Items()[2].Unique());

    // Here the added item is the only one, so its -2 ends as 1 rather than 0.
    DistributionPool& empty = Make({});
    empty.Add(Kind("A"), -2);
    EXPECT_EQ(Weights(empty), (std::vector<float>{1}));
}

TEST_F(DistributionTest, AnItemAppendedInTheEditorStartsWithNoWeight) {
    DistributionPool& d = Make({{"A", 1}, {"B", 2}});
    // The copy brings B's weight of 2 with it. The first OnValidate finds the list longer and sets
    // the newcomer to 0, while the second finds no new item and must leave the 3 alone.
    d.items.push_back(d.items.back());  // the editor copies the last item
    d.OnValidate();
    EXPECT_EQ(Weights(d), (std::vector<float>{1, 2, 0}));
    d.items[2].weight = 3;  // weights edited afterwards stay
    d.OnValidate();
    EXPECT_EQ(Weights(d), (std::vector<float>{1, 2, 3}));
}

TEST_F(DistributionTest, RemoveAtRemovesInRangeAndRepairs) {
    DistributionPool& d = Make({{"A", 0}, {"B", 2}, {"C", 0}});
    // Valid indexes are 0 to 2; anything outside them leaves the list as it is, without an error.
    for (int index : {-1, 3, 100}) d.RemoveAt(index);
    EXPECT_EQ(d.Items().size(), 3u);
    // Taking B away leaves two items of weight 0, so the repair has to give the first one weight
    // 1.
    d.RemoveAt(1);
    ASSERT_EQ(d.Items().size(), 2u);
    EXPECT_EQ(d.Items()[1].Value()->Name(), "C");
    EXPECT_EQ(Weights(d), (std::vector<float>{1, 0}));
}

TEST_F(DistributionTest, AUniqueItemIsNeverDrawnTwiceInARow) {
    // After A (unique), a draw landing on A takes B, the next item, weight 0 and all.
    DistributionPool& d = Make({{"A", 1, true}, {"B", 0}, {"C", 1}});
    int checked = 0, gaveB = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        // This has to be read before the draw, which overwrites it. The world is not ticked here,
        // so the index is already 0 before the first draw and that draw counts as one after A.
        const bool afterA = d.LastIndex() == 0;
        const float r = PeekR(seed, 2);
        const std::string drawn = d.Draw()->Name();
        if (!afterA) continue;
        ++checked;
        // The sums are 1, 1 and 2. An r up to 1 lands on A, which is barred, so B stands in for
        // it; an r above 1 reaches C as usual.
        EXPECT_EQ(drawn, r <= 1 ? "B" : "C") << "r = " << r;
        if (drawn == "B") ++gaveB;
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(gaveB, 0);
}

TEST_F(DistributionTest, AUniqueLastItemIsDrawnAgainInsteadOfRepeated) {
    DistributionPool& d = Make({{"A", 1}, {"B", 1, true}});
    engine::Random::InitState(11);
    std::string previous;
    int bs = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string drawn = d.Draw()->Name();
        // B has no item after it to stand in, so a second B in a row is drawn afresh until A comes
        // out.
        if (previous == "B") {
            EXPECT_EQ(drawn, "A");
        }
        if (drawn == "B") ++bs;
        previous = drawn;
    }
    // After A, B comes half of the time, and after B it cannot come, so B takes about a third of
    // the draws: some 67 of 200.
    EXPECT_GT(bs, 50);

    // A plain item may repeat.
    DistributionPool& plain = Make({{"A", 1}});
    EXPECT_EQ(plain.Draw(), plain.Draw());
}

TEST_F(DistributionTest, DrawingFromAnEmptyListIsAnError) {
    DistributionPool& empty = Make({});
    // The tick lets the distribution start, so the error comes from the empty list alone and not
    // from the state before the start.
    world.Tick(0.02f);
    EXPECT_EQ(ErrorOf([&] { empty.Draw(); }), "Can't draw an item from an empty distribution!");
}

// Until the distribution starts, its first item counts as the one just drawn; from its start
// on, none does. Every draw here lands in the first item's range.
TEST_F(DistributionTest, UntilItStartsTheFirstItemCountsAsJustDrawn) {
    const std::string refused = "Error while drawing an item.";
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        bool started;
        std::vector<std::string> draws;  // names drawn, or the error
    };
    const Case cases[] = {
        {"a single unique item, started: drawn once, then refused", {{"A", 1, true}}, true, {"A", refused}},
        {"a single unique item before start: refused", {{"A", 1, true}}, false, {refused}},
        {"a unique first item before start: a draw on it takes the next", {{"A", 1, true}, {"B", 3}}, false, {"B"}},
        {"a unique first item, started: a draw on it takes it", {{"A", 1, true}, {"B", 3}}, true, {"A"}},
        {"a plain first item before start is drawn", {{"A", 1}, {"B", 3}}, false, {"A", "A"}},
    };
    // Looks for a seed whose r out of 4 is at most 1, which is A's share when B weighs 3. Where A
    // is alone, every r lands on it.
    std::uint32_t low = 1;
    while (PeekR(low, 4) > 1) ++low;
    for (const Case& c : cases) {
        DistributionPool& d = Make(c.entries);
        if (c.started) world.Tick(0.02f);
        EXPECT_EQ(d.LastIndex(), c.started ? -1 : 0) << c.what;
        std::vector<std::string> drawn;
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            // Called only to seed the generator again, so that each draw in the list gets the same
            // low r.
            PeekR(low, 4);
            // The name is added only when Draw returns, and the error text only when it throws, so
            // each pass adds exactly one entry to compare.
            const std::string error = ErrorOf([&] { drawn.push_back(d.Draw()->Name()); });
            if (error != "(no error)") drawn.push_back(error);
        }
        EXPECT_EQ(drawn, c.draws) << c.what;
    }
}

TEST_F(DistributionTest, TheLastDrawFollowsTheItemsThatMove) {
    DistributionPool& d = Make({{"A", 1}, {"B", 1}, {"C", 1, true}});
    engine::Random::InitState(3);
    while (d.Draw()->Name() != "C") {
    }
    // C was drawn at index 2 and moves to index 1. If the remembered index did not move with it, C
    // could come out again on the next draw.
    d.RemoveAt(0);  // C moves up and is still the last one drawn
    EXPECT_EQ(d.LastIndex(), 1);
    EXPECT_EQ(d.Draw()->Name(), "B");

    DistributionPool& e = Make({{"A", 1}, {"B", 1, true}});
    while (e.Draw()->Name() != "B") {
    }
    // The remembered index is now 1 in a list of one item. The next draw has to cope with an index
    // past the end and set it to 0.
    e.items.pop_back();  // the last one drawn is gone behind the distribution's back
    EXPECT_EQ(e.Draw()->Name(), "A");
    EXPECT_EQ(e.LastIndex(), 0);
}

}  // namespace
}  // namespace game
