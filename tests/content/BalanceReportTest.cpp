#include "content/BalanceReport.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace content;

namespace {

RaceResult Race(int levelNumber, bool won, float seconds) {
    RaceResult r;
    r.level = levelNumber - 1;
    r.levelName = levelNumber % 2 ? "Odd" : "Even";
    r.playerFinished = true;
    r.victory = won;
    r.raceSeconds = seconds;
    r.allFinished = true;
    return r;
}

// The win rate per band of ten level numbers, in the text and the JSON alike: levels 10 and 11
// fall into different bands, and a band nobody played is left out.
TEST(BalanceReportTest, WinsAreCountedPerBandOfTenLevels) {
    BalanceReport report;
    const struct {
        int level;
        bool won;
    } races[] = {{1, true}, {2, true}, {10, false}, {11, false}, {20, true}, {35, false}};
    for (const auto& r : races) report.Add(Race(r.level, r.won, 40));

    struct Band {
        int first, races, wins;
        const char* line;
    };
    const Band bands[] = {{1, 3, 2, "1-10                  3      2       67"},
                          {11, 2, 1, "11-20                 2      1       50"},
                          {31, 1, 0, "31-40                 1      0        0"}};
    ASSERT_EQ(report.Bands().size(), std::size(bands));
    const std::string text = report.Text();
    const nlohmann::json json = nlohmann::json::parse(report.Json());
    ASSERT_EQ(json["bands"].size(), std::size(bands));
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        const Band& b = bands[i];
        SCOPED_TRACE(b.line);
        const BalanceReport::Totals& t = report.Bands().at(b.first);
        EXPECT_EQ(t.races, b.races);
        EXPECT_EQ(t.wins, b.wins);
        EXPECT_NE(text.find(b.line), std::string::npos) << text;
        EXPECT_EQ(json["bands"][i]["firstLevel"], b.first);
        EXPECT_EQ(json["bands"][i]["races"], b.races);
        EXPECT_EQ(json["bands"][i]["wins"], b.wins);
        EXPECT_FLOAT_EQ(json["bands"][i]["winRate"].get<float>(), static_cast<float>(b.wins) / b.races);
    }
    EXPECT_EQ(json["bands"][1]["levels"], "11-20");
    EXPECT_EQ(json["total"]["races"], 6);
    EXPECT_EQ(json["total"]["wins"], 3);
}

// The looks over all the races: bought, what they cost, and given at milestones.
TEST(BalanceReportTest, CountsTheLooksBoughtAndUnlocked) {
    BalanceReport report;
    RaceResult first = Race(1, true, 40), second = Race(5, true, 40), third = Race(6, false, 40);
    first.bought = RaceResult::LookBought{"tiger", 120, 130, 10};
    second.unlocked = {{"mint-chip", 5}};
    third.bought = RaceResult::LookBought{"cool-shades", 150, 160, 10};
    third.unlocked = {{"a", 6}, {"b", 6}};
    for (const RaceResult& r : {first, second, third}) report.Add(r);
    EXPECT_EQ(report.LooksBought(), 2);
    EXPECT_EQ(report.CoinsSpent(), 270);
    EXPECT_EQ(report.LooksUnlocked(), 3);
    EXPECT_NE(report.Text().find("looks: 2 bought for 270 coins, 3 unlocked"), std::string::npos) << report.Text();
    const nlohmann::json json = nlohmann::json::parse(report.Json());
    EXPECT_EQ(json["looks"], (nlohmann::json{{"bought", 2}, {"coinsSpent", 270}, {"unlocked", 3}}));
}

}  // namespace
