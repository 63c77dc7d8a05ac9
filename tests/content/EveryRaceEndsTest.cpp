// Every race ends, whoever plays it: each shipped level played by each kind of bot, at phone
// and hitching frame rates, with the usual field and a crowded one. Every racer must cross the
// finish well inside the runner's time limit, and no racer may fall into one gap more than
// twice.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/Autopilot.h"
#include "content/RaceRunner.h"
#include "content/RaceSetup.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "testing/TempDataFolder.h"

using namespace content;
using testing_support::ContentWith;
using testing_support::SaveLevel;

namespace {

// Level numbers from the first of the levels played in order to the last, and from the
// shuffled ones after them. Every shipped level is also played by every bot at 60 frames a
// second by the level check (tests "levels.check.*"); these add the frame rates and fields.
constexpr int kLevelNumbers[] = {0, 3, 7, 8, 20, 45};
constexpr unsigned kSeeds[] = {11, 29};
// Far below the runner's 240 s safety net: a race that needs this long has gone wrong.
constexpr float kLongestRace = 200;

using Case = std::tuple<int, PlayStyle, int, int>;  // level number, bot, frames per second, racers

class EveryRaceEndsTest : public ::testing::TestWithParam<Case> {};

TEST_P(EveryRaceEndsTest, EveryRacerFinishesAndNoneFallsIntoOneGapMoreThanTwice) {
    const auto [level, style, fps, racers] = GetParam();
    for (unsigned seed : kSeeds) {
        testing_support::TempDataFolder data("ends", static_cast<int>(seed));
        SaveLevel(data.Path(), level);
        engine::World world;
        RaceRunner::Settings settings;
        settings.frameTime = 1.0f / static_cast<float>(fps);
        settings.style = style;
        settings.botSeed = seed;
        RaceRunner runner(world, ContentWith(racers - 1), settings);
        const RaceResult r = runner.PlayOne();
        SCOPED_TRACE("seed " + std::to_string(seed) + "\n" + Describe(r) + DescribeTimeLimit(r));
        EXPECT_EQ(r.level, level);
        ASSERT_EQ(static_cast<int>(r.standings.size()), racers);
        EXPECT_FALSE(r.timedOut);
        EXPECT_TRUE(r.allFinished);
        EXPECT_LT(r.raceSeconds, kLongestRace);
        EXPECT_EQ(r.levelAfter, level + 1) << "the claim led to the next level";
        for (const auto& s : r.standings) EXPECT_LE(s.mostFallsAtOneGap, 2) << s.name;
    }
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const auto [level, style, fps, racers] = info.param;
    std::string bot = PlayStyleName(style);
    for (char& c : bot)
        if (c == '-') c = '_';
    return "level" + std::to_string(level + 1) + "_" + bot + "_" + std::to_string(fps) + "fps_" +
           std::to_string(racers) + "racers";
}

INSTANTIATE_TEST_SUITE_P(Bots, EveryRaceEndsTest,
                         ::testing::Combine(::testing::ValuesIn(kLevelNumbers),
                                            ::testing::Values(PlayStyle::AUTOPILOT, PlayStyle::IDLE,
                                                              PlayStyle::RESTLESS, PlayStyle::ONE_SIDED),
                                            ::testing::Values(60, 30, 20, 8), ::testing::Values(6, 12)),
                         CaseName);

// From one computer racer to twenty-four: the field stands on the start line without two
// racers overlapping, and every one of them finishes.
class RacerCountTest : public ::testing::TestWithParam<int> {};

TEST_P(RacerCountTest, TheFieldStartsApartAndEveryRacerFinishes) {
    const int computers = GetParam();
    testing_support::TempDataFolder data("count", 3);
    engine::World world;
    RaceRunner runner(world, ContentWith(computers));
    for (int frame = 0; frame < 10; ++frame) runner.Frame();  // the level is built and the field placed
    const RaceSceneRefs& refs = RaceScene::Refs(world);
    ASSERT_EQ(static_cast<int>(refs.computers.size()), computers);
    std::vector<engine::Vec3> starts{refs.player->GetTransform().Position()};
    for (const auto& c : refs.computers) starts.push_back(c->GetTransform().Position());
    constexpr float kRacerDiameter = 1.0f;
    for (std::size_t i = 0; i < starts.size(); ++i)
        for (std::size_t j = i + 1; j < starts.size(); ++j)
            EXPECT_GE(glm::distance(starts[i], starts[j]), kRacerDiameter) << "racers " << i << " and " << j << " at " << engine::math::ToString(starts[i]) << " and " << engine::math::ToString(starts[j]);

    const RaceResult r = runner.PlayOne();
    SCOPED_TRACE(Describe(r) + DescribeTimeLimit(r));
    EXPECT_EQ(static_cast<int>(r.standings.size()), computers + 1);
    EXPECT_TRUE(r.allFinished);
}

INSTANTIATE_TEST_SUITE_P(Fields, RacerCountTest, ::testing::Values(1, 2, 11, 23, 24));

}  // namespace
