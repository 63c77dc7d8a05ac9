#include "game/race/CoinsController.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BasicGameEventListener.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IntVariable.h"

namespace game {
namespace {

class CoinsControllerTest : public ::testing::Test {
protected:
    engine::World world;
    IntVariable& nbCoins = world.CreateAsset<IntVariable>("nbCoins");
    IntVariable& nbCoinsToClaim = world.CreateAsset<IntVariable>("nbCoinsToClaim");
    BoolVariable& playerFinishedFirst = world.CreateAsset<BoolVariable>("playerFinishedFirst");
    // Member order matters: this set-up callback takes the addresses of the three variables, so
    // they must be bound first, and the world before them.
    CoinsController& coins = world.CreateObject("Coins").AddComponent<CoinsController>([this](CoinsController& c) {
        c.nbCoins = &nbCoins;
        c.nbCoinsToClaim = &nbCoinsToClaim;
        c.playerFinishedFirst = &playerFinishedFirst;
    });
    std::vector<int> written;  // every notified coin total, in order

    void SetUp() override {
        // Values that a test sets by hand land in the log too, not just those the controller
        // writes.
        nbCoins.AddOnChangeCallback(this, [this] { written.push_back(nbCoins.Value()); });
    }

    // Frames of 1/64 s, which add up exactly.
    static constexpr float kFrame = 1.0f / 64.0f;
    // 64 calls make exactly one second and 63 make 0.984375 s, so a test can stop one frame before
    // a count ends.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
};

TEST_F(CoinsControllerTest, RewardIsDrawnFromTheFirstPlaceFlag) {
    struct Case {
        const char* name;
        bool wired;
        bool first;
        int min, max;  // inclusive
    };
    const Case cases[] = {
        {"win", true, true, 40, 49},
        {"loss", true, false, 10, 14},
        // Without the flag there is no win to reward.
        {"no flag wired", false, false, 10, 14},
    };
    for (const Case& c : cases) {
        // Seeding again for each case keeps its draws independent of the cases before it.
        engine::Random::InitState(1234);
        coins.playerFinishedFirst = c.wired ? &playerFinishedFirst : nullptr;
        playerFinishedFirst.SetValue(c.first);
        std::set<int> seen;
        // The win range has ten values; a fair draw misses a given one 2000 times with probability
        // 0.9^2000, below 1e-90.
        for (int i = 0; i < 2000; ++i) {
            coins.OnFinish();
            seen.insert(nbCoinsToClaim.Value());
        }
        // The set is sorted, so its ends are the smallest and largest reward drawn. A reward that
        // added to the previous one would soon pass the maximum.
        EXPECT_EQ(*seen.begin(), c.min) << c.name;
        EXPECT_EQ(*seen.rbegin(), c.max) << c.name << ": the upper end is excluded from the draw";
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min + 1) << c.name << ": every value can come up";
    }
}

TEST_F(CoinsControllerTest, ClaimCountsTheTotalUpByTheRewardInOneSecond) {
    nbCoins.SetValue(100);
    nbCoinsToClaim.SetValue(12);
    // Setting 100 above was logged as well; left in, it would fail the check that the first
    // counted value exceeds 100.
    written.clear();

    coins.OnClaim();
    Frames(63);
    ASSERT_FALSE(written.empty());
    EXPECT_LT(nbCoins.Value(), 112) << "still counting just before the second is up";
    Frames(1);
    EXPECT_EQ(nbCoins.Value(), 112);
    // Half a second past the end: a repeated 112 would break the strict rise below, and an
    // overshoot would change the last entry.
    Frames(32);

    // Each distinct integer on the way is written once, rising, and the last is the sum.
    for (std::size_t i = 1; i < written.size(); ++i) EXPECT_LT(written[i - 1], written[i]) << "at " << i;
    EXPECT_EQ(written.back(), 112);
    EXPECT_GT(written.front(), 100);
    EXPECT_EQ(nbCoinsToClaim.Value(), 12) << "the reward stays until the next finish";
}

// The claimed total is saved at the claim: a game closed during the count-up keeps it.
TEST_F(CoinsControllerTest, ClaimSavesTheNewTotalBeforeCountingUp) {
    auto& save = world.CreateAsset<BasicGameEvent>("save");
    std::vector<int> saved;
    auto& listener = world.CreateObject("Saver").AddComponent<BasicGameEventListener>();
    listener.AddGameEvent(save);
    // Records the total as it stands at the raise. That must be 112, although the variable reads
    // 100 again once OnClaim returns.
    listener.AddCallback([&] { saved.push_back(nbCoins.Value()); });
    coins.saveOnClaim = &save;
    nbCoins.SetValue(100);
    nbCoinsToClaim.SetValue(12);

    coins.OnClaim();
    EXPECT_EQ(saved, std::vector<int>{112});
    EXPECT_EQ(nbCoins.Value(), 100) << "the count-up starts from the old total";
    Frames(64);
    EXPECT_EQ(nbCoins.Value(), 112);
    EXPECT_EQ(saved.size(), 1u);
}

// Totals near the largest int: the sum is held there, never wrapped to a negative total.
TEST_F(CoinsControllerTest, TheTotalSaturatesAtTheLargestValue) {
    const int kMax = 2147483647;
    struct Case {
        int total, reward;
    };
    for (const Case& k : {Case{kMax, 44}, Case{kMax - 10, 44}, Case{kMax - 44, 44}}) {
        nbCoins.SetValue(k.total);
        nbCoinsToClaim.SetValue(k.reward);
        coins.OnClaim();
        Frames(70);
        EXPECT_EQ(nbCoins.Value(), kMax) << k.total;
    }
    coins.OnGetCoin();
    EXPECT_EQ(nbCoins.Value(), kMax) << "a coin picked up at the largest total";
}

// Closing the game on the finish screen keeps the reward: counted in and saved once; a
// claim afterwards (the page shown again) counts up to the same total, and with no reward
// waiting nothing is kept.
TEST_F(CoinsControllerTest, AnUnclaimedRewardIsKeptWhenTheGameCloses) {
    auto& save = world.CreateAsset<BasicGameEvent>("save");
    std::vector<int> saved;
    auto& listener = world.CreateObject("Saver").AddComponent<BasicGameEventListener>();
    listener.AddGameEvent(save);
    listener.AddCallback([&] { saved.push_back(nbCoins.Value()); });
    coins.saveOnClaim = &save;
    nbCoins.SetValue(100);

    EXPECT_FALSE(coins.KeepUnclaimedReward()) << "no race finished yet";
    coins.OnFinish();
    const int reward = nbCoinsToClaim.Value();
    EXPECT_TRUE(coins.KeepUnclaimedReward());
    EXPECT_FALSE(coins.KeepUnclaimedReward()) << "kept once";
    EXPECT_EQ(saved, std::vector<int>{100 + reward});
    EXPECT_EQ(nbCoins.Value(), 100 + reward);

    written.clear();
    coins.OnClaim();
    EXPECT_EQ(nbCoins.Value(), 100) << "the count-up starts from the total before the reward";
    Frames(64);
    EXPECT_EQ(nbCoins.Value(), 100 + reward);
    EXPECT_GT(written.size(), 2u);
    EXPECT_EQ(saved.size(), 1u) << "saved already";
    EXPECT_FALSE(coins.KeepUnclaimedReward()) << "claimed";
}

TEST_F(CoinsControllerTest, ClaimCountsOnScaledTime) {
    nbCoins.SetValue(0);
    nbCoinsToClaim.SetValue(40);
    world.GetTime().SetTimeScale(0.5f);
    coins.OnClaim();
    // At half speed 64 frames are only 0.5 s of game time; the next 64 complete the second.
    Frames(64);
    EXPECT_LT(nbCoins.Value(), 40);
    Frames(64);
    EXPECT_EQ(nbCoins.Value(), 40);
}

TEST_F(CoinsControllerTest, ClaimEndsOnTheExactSumEvenBeyondFloatPrecision) {
    // 20000013 has no float of its own; the total must not end one coin off.
    nbCoins.SetValue(20000000);
    // Between 2^24 and 2^25 floats lie 2 apart, so the odd sum would round to 20000012 or
    // 20000014.
    nbCoinsToClaim.SetValue(13);
    coins.OnClaim();
    Frames(70);
    EXPECT_EQ(nbCoins.Value(), 20000013);
}

TEST_F(CoinsControllerTest, ASecondClaimReplacesTheRunningCount) {
    nbCoins.SetValue(100);
    nbCoinsToClaim.SetValue(10);
    coins.OnClaim();
    Frames(16);
    const int partial = nbCoins.Value();
    ASSERT_GT(partial, 100);
    ASSERT_LT(partial, 110);

    coins.OnClaim();
    // Two seconds would let both counts finish. With a partial total of 103, say, the result is
    // 113: the rest of the first reward is dropped.
    Frames(128);
    EXPECT_EQ(nbCoins.Value(), partial + 10) << "the first count no longer writes over the second";
}

TEST_F(CoinsControllerTest, ADestroyedControllerStopsCounting) {
    nbCoins.SetValue(0);
    nbCoinsToClaim.SetValue(45);
    coins.OnClaim();
    Frames(6);
    world.Destroy(coins.Owner());
    Frames(1);  // destroyed at the end of this frame
    // Taken after the frame of destruction, which may still write.
    const std::size_t writes = written.size();
    Frames(64);
    EXPECT_EQ(written.size(), writes);
    EXPECT_LT(nbCoins.Value(), 45);
}

TEST_F(CoinsControllerTest, EachCollectedCoinAddsOne) {
    nbCoins.SetValue(7);
    coins.OnGetCoin();
    coins.OnGetCoin();
    EXPECT_EQ(nbCoins.Value(), 9);
}

TEST_F(CoinsControllerTest, UnwiredVariablesAreLeftAlone) {
    CoinsController& bare = world.CreateObject("Bare").AddComponent<CoinsController>();
    bare.OnFinish();
    bare.OnClaim();
    bare.OnGetCoin();
    Frames(70);
    // The fixture's own controller never claims here, so zero covers the whole world.
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace game
