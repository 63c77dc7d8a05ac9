#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "engine/core/World.h"
#include "engine/services/RecordingPublisherAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/Storage.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"
#include "testing/TempDataFolder.h"

using namespace content;

namespace {

// Whole races of the shipped levels, played by the autopilot, one after another.
class RaceRunnerTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder data_{"race", 7};
    void TearDown() override { engine::Services::ResetAll(); }
};

TEST_F(RaceRunnerTest, TheAutopilotFinishesEveryShippedLevelAndTheTotalsAddUp) {
    RaceContent content = RaceContent::Load(ContentDirectory());
    const std::size_t levelCount = content.levels.size();
    ASSERT_GE(levelCount, 6u);
    engine::World world;
    RaceRunner runner(world, std::move(content));
    auto recording = std::make_unique<engine::RecordingPublisherAnalytics>();
    engine::RecordingPublisherAnalytics& analytics = *recording;
    engine::Services::Install(std::move(recording));
    std::set<std::string> played;
    // The first levels, then one whole shuffled block: every level once.
    for (std::size_t race = 0; race < levelCount; ++race) {
        RaceResult r = runner.PlayOne();
        SCOPED_TRACE(Describe(r));
        played.insert(r.levelName);
        EXPECT_TRUE(r.playerFinished);
        EXPECT_LT(r.raceSeconds, 90) << "a level is a short race for a good player";

        // Positions of the finishers are 0, 1, 2 ... and the first one alone wins.
        std::vector<int> positions;
        for (auto& s : r.standings)
            if (s.finished) positions.push_back(s.position);
        std::sort(positions.begin(), positions.end());
        for (std::size_t i = 0; i < positions.size(); ++i) EXPECT_EQ(positions[i], static_cast<int>(i));
        EXPECT_EQ(r.standings.size(), 6u);
        auto me = std::find_if(r.standings.begin(), r.standings.end(), [](auto& s) { return s.isPlayer; });
        ASSERT_NE(me, r.standings.end());
        EXPECT_EQ(r.victory, me->position == 0);
        // Only a win is reported as a completed level; every other place as a failed one.
        ASSERT_EQ(analytics.finished.size(), race + 1);
        EXPECT_EQ(analytics.finished.back().success, r.victory);

        if (r.victory) {
            EXPECT_GE(r.reward, 40);
            EXPECT_LE(r.reward, 49);
        } else {
            EXPECT_GE(r.reward, 10);
            EXPECT_LE(r.reward, 14);
        }
        EXPECT_EQ(r.coinsAfter, r.coinsBefore + r.coinsPickedUp + r.reward);
        EXPECT_EQ(r.levelAfter, r.level + 1);

        // The save file holds the new values.
        std::string file = engine::Storage::Current().ReadAllText(runner.SaveFilePath());
        game::PlayerData saved = game::PlayerData::FromJson(game::Base64Encoder::Decode(file));
        EXPECT_EQ(saved.currentLevel, r.levelAfter);
        EXPECT_EQ(saved.nbCoins, r.coinsAfter);
        EXPECT_TRUE(saved.soundActive);
        EXPECT_TRUE(saved.vibrationActive);
    }
    EXPECT_EQ(played.size(), levelCount) << "every level was played once";
}

TEST_F(RaceRunnerTest, ASecondRunStartsFromTheSavedLevelAndCoins) {
    // Declared outside the block so they outlive the first runner and world, which are destroyed
    // at its end, before the second pair is built.
    int level = 0, coins = 0;
    {
        engine::World world;
        RaceRunner runner(world, RaceContent::Load(ContentDirectory()));
        RaceResult r = runner.PlayOne();
        level = r.levelAfter;
        coins = r.coinsAfter;
    }
    engine::World world;
    RaceRunner runner(world, RaceContent::Load(ContentDirectory()));
    RaceResult r = runner.PlayOne();
    EXPECT_EQ(r.level, level);
    EXPECT_EQ(r.coinsBefore, coins);
}

}  // namespace
