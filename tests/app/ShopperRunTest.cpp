// The shopper bot run as a script would: its summary lines add up, and what it bought is in
// the looks file beside the save, worn.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/GameProcess.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/OwnedLooks.h"
#include "game/playerdata/PlayerData.h"

namespace {

std::string Decoded(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return game::Base64Encoder::Decode(text.str());
}

TEST(ShopperRunTest, TheSummaryTellsEachPurchaseAndTheStatsCountThem) {
    testing_support::TempFolder data("shopper-run");
    const testing_support::ProcessResult run = testing_support::RunProcess(
        {SNACK_GAME, "--headless", "--quiet", "--races", "8", "--seed", "4", "--player", "shopper", "--stats", "--data-dir",
         data.Path().string()});
    ASSERT_EQ(run.status, 0) << run.All();
    const std::regex bought(R"(bought ([a-z-]+) for (\d+) coins: coins (\d+) -> (\d+))");
    int purchases = 0, spent = 0;
    std::string last;
    for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), bought); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        ++purchases;
        spent += std::stoi(m[2]);
        EXPECT_EQ(std::stoi(m[3]) - std::stoi(m[2]), std::stoi(m[4])) << m[0];
        last = m[1];
    }
    ASSERT_GE(purchases, 1) << run.out;
    const std::regex unlock(R"(unlocked [a-z-]+ at level \d+)");
    const int unlocked = static_cast<int>(
        std::distance(std::sregex_iterator(run.out.begin(), run.out.end(), unlock), std::sregex_iterator()));
    EXPECT_NE(run.out.find("looks: " + std::to_string(purchases) + " bought for " + std::to_string(spent) + " coins, " +
                           std::to_string(unlocked) + " unlocked"),
              std::string::npos)
        << run.out;

    const game::OwnedLooks looks = game::OwnedLooks::FromJson(Decoded(data.Path() / "looks"));
    EXPECT_EQ(looks.worn, last) << "the last look bought is worn";
    EXPECT_EQ(static_cast<int>(looks.owned.size()), purchases + unlocked);
    // The last total told: the last race's, or the purchase's after it.
    const std::regex lastRace(R"(Race 8:[\s\S]*-> (\d+))");
    std::smatch coins;
    ASSERT_TRUE(std::regex_search(run.out, coins, lastRace)) << run.out;
    EXPECT_EQ(game::PlayerData::FromJson(Decoded(data.Path() / "data")).nbCoins, std::stoi(coins[1]))
        << "the save holds what the summary says";
}

}  // namespace
