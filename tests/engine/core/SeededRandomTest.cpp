/*
 * Fixes the exact numbers a seeded generator gives and the bounds its draws keep. Two seeds are
 * held against stored sequences, others are compared with each other, and draws of every kind are
 * checked against their limits and their errors. A generator carries its state from draw to draw,
 * so what a call returns depends on the calls before it.
 */
#include "engine/core/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace engine {
namespace {

struct KnownDraws {
    std::int32_t seed;
    std::vector<int> next100;  // successive Next(100)
};

class SeededRandomKnownDraws : public ::testing::TestWithParam<KnownDraws> {};

// Every player's level order is made from these draws: they must never change.
TEST_P(SeededRandomKnownDraws, GivesTheFixedSequence) {
    SeededRandom rng(GetParam().seed);
    std::vector<int> drawn;
    // All draws come from one generator in turn, and the table sets their number, so a longer
    // stored list needs no change here.
    for (std::size_t i = 0; i < GetParam().next100.size(); ++i) drawn.push_back(rng.Next(100));
    EXPECT_EQ(drawn, GetParam().next100);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededRandomKnownDraws,
                         ::testing::Values(KnownDraws{0, {72, 81, 76, 55, 20, 55}},
                                           KnownDraws{1, {24, 11, 46, 77, 65, 43}}));

// Takes draws without a range, since scaling to a small one could hide a difference between two
// seeds.
std::vector<std::int32_t> Draws(std::int32_t seed, int n) {
    SeededRandom rng(seed);
    std::vector<std::int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.Next());
    return out;
}

TEST(SeededRandomTest, OnlyTheAbsoluteValueOfTheSeedCounts) {
    EXPECT_EQ(Draws(5, 20), Draws(-5, 20));
    // INT_MIN has no positive counterpart in 32 bits, so plain negation would overflow; it must
    // act like INT_MAX instead.
    EXPECT_EQ(Draws(INT_MIN, 20), Draws(INT_MAX, 20));
    // A generator that ignored its seed would pass the two checks above, but not this one.
    EXPECT_NE(Draws(5, 20), Draws(6, 20));
}

// Seeds above 161803398 make the table's first entry negative; the arithmetic must wrap and
// still give draws in range, over many rounds of the 55-entry table.
TEST(SeededRandomTest, DrawsStayInRangeForEverySeedSize) {
    for (std::int32_t seed : {0, 1, 161803398, 161803399, 1000000000, INT_MAX, INT_MIN}) {
        SeededRandom rng(seed);
        // The four kinds of draw take turns on one generator, so each is tried at many points of
        // its state. Upper limits are exclusive in all of them, lower ones inclusive.
        for (int i = 0; i < 1000; ++i) {
            const std::int32_t n = rng.Next();
            ASSERT_GE(n, 0) << "seed " << seed;
            ASSERT_LT(n, INT_MAX) << "seed " << seed;
            const double d = rng.NextDouble();
            ASSERT_GE(d, 0.0);
            ASSERT_LT(d, 1.0);
            const std::int32_t below = rng.Next(7);
            ASSERT_GE(below, 0);
            ASSERT_LT(below, 7);
            const std::int32_t within = rng.Next(-3, 4);
            ASSERT_GE(within, -3);
            ASSERT_LT(within, 4);
        }
    }
}

TEST(SeededRandomTest, RangesCoverTheirWholeSpanAndEmptyRangesGiveTheirStart) {
    SeededRandom rng(42);
    std::vector<int> seen(5, 0);
    // Results 10 to 14 fall into slots 0 to 4. An even spread gives about 100 in each, so an empty
    // slot means a value that cannot be reached.
    for (int i = 0; i < 500; ++i) ++seen[rng.Next(10, 15) - 10];
    for (int count : seen) EXPECT_GT(count, 0);
    // Equal limits are allowed and give the start; only reversed ones are an error.
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(3, 3), 3);
    // The widest span does not overflow.
    const std::int32_t wide = rng.Next(INT_MIN, INT_MAX);
    // The span, 4294967295, does not fit in a signed 32-bit number. Only the top is checked,
    // because no int lies below INT_MIN.
    EXPECT_LT(wide, INT_MAX);
}

TEST(SeededRandomTest, RefusesReversedRanges) {
    SeededRandom rng(0);
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {[&] { rng.Next(-1); }, "SeededRandom.Next: max must not be negative."},
        {[&] { rng.Next(5, 4); }, "SeededRandom.Next: min must not be greater than max."},
    };
    for (const Case& c : cases) {
        // Caught by hand so that the message can be compared as well as the type. The failure
        // after the call is reached only if nothing was thrown.
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace engine
