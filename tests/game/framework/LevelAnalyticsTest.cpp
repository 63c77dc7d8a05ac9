/*
 * Calls the level hooks and reads what they sent from a recording analytics service. The fixture
 * installs that recorder as the publisher service before each test and removes it afterwards, and
 * the hooks take the level number from a shared variable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/RecordingPublisherAnalytics.h"
#include "engine/services/Services.h"
#include "game/framework/IntVariable.h"
#include "game/framework/LevelAnalytics.h"

using namespace engine;
using namespace game;

namespace {

struct LevelAnalyticsTest : ::testing::Test {
    World world;
    // A plain view of the recorder, which Services owns; it is valid until ResetAll.
    RecordingPublisherAnalytics* analytics = nullptr;
    IntVariable& level = world.CreateAsset<IntVariable>("CurrentLevel");
    LevelAnalytics& hooks =
        world.CreateObject("Analytics").AddComponent<LevelAnalytics>([this](LevelAnalytics& a) { a.currentLevel = &level; });

    LevelAnalyticsTest() {
        auto fake = std::make_unique<RecordingPublisherAnalytics>();
        // The address must be taken before the move, which leaves the unique_ptr empty.
        analytics = fake.get();
        Services::Install(std::move(fake));
    }
    ~LevelAnalyticsTest() override { Services::ResetAll(); }
};

TEST_F(LevelAnalyticsTest, LevelStartReportsTheLevelNumberAsDecimalText) {
    const std::pair<int, const char*> cases[] = {{12, "12"}, {0, "0"}, {7, "7"}, {-3, "-3"}, {2147483647, "2147483647"}};
    std::vector<std::string> expected;
    for (auto [value, text] : cases) {
        // The number is read at the moment of the call, so one component reports each new value in
        // turn.
        level.SetValue(value);
        hooks.OnLevelStart();
        expected.push_back(text);
    }
    EXPECT_EQ(analytics->started, expected);
    EXPECT_TRUE(analytics->finished.empty());
}

TEST_F(LevelAnalyticsTest, CompleteAndFailReportSuccessWithScoreZeroAndNoProperties) {
    level.SetValue(5);
    hooks.OnLevelComplete();
    hooks.OnLevelFail();
    // Stops the test here if a record is missing, as the next lines index both.
    ASSERT_EQ(analytics->finished.size(), 2u);
    EXPECT_TRUE(analytics->finished[0].success);
    EXPECT_FALSE(analytics->finished[1].success);
    for (const auto& f : analytics->finished) {
        EXPECT_EQ(f.score, 0);
        EXPECT_TRUE(f.properties.empty()) << "the level number goes with the start only";
    }
    EXPECT_TRUE(analytics->started.empty());
}

TEST_F(LevelAnalyticsTest, LevelStartWithoutAVariableIsAnError) {
    hooks.currentLevel = nullptr;
    try {
        hooks.OnLevelStart();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No current level variable found.");
    }
    // The error comes before the report, so no start with an empty or made-up number is sent.
    EXPECT_TRUE(analytics->started.empty());
}

}  // namespace
