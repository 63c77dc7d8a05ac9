#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <string>

#include "content/Content.h"
#include "content/LevelFile.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/race/LevelsController.h"
#include "testing/TempDataFolder.h"

using namespace content;

namespace {

// A racer takes a bite when its body (radius 0.5) touches the food's sphere (radius 0.8);
// lines are taken as fed by food a little closer than that.
constexpr float kBiteReach = 1.2f;
// The stretch before a gap whose food a straight-running racer carries into the flight.
constexpr float kRunUp = 40;
// One bite leaves the weight at 0.1, which flies nothing: a run-up of three bites at least.
constexpr int kBitesBeforeEachGap = 3;

// Every lane a level sets food on, and the course line itself (where a fall puts a racer
// back and where a racer that never steers runs), gets bites ahead of every gap: a racer
// that keeps straight on any of them can gather the weight to fly it.
TEST(ShippedLevelsTest, EveryLaneHasBitesAheadOfEveryGap) {
    const std::vector<LevelData> levels = LevelFile::ReadFolder(ContentDirectory() + "/levels");
    ASSERT_FALSE(levels.empty());
    for (const LevelData& level : levels) {
        SCOPED_TRACE(level.file);
        std::set<float> lines{0.0f};
        for (const ItemRow& row : level.food) lines.insert(row.lanes.begin(), row.lanes.end());
        std::vector<GroundRun> ground = level.ground;
        std::sort(ground.begin(), ground.end(), [](auto& a, auto& b) { return a.from < b.from; });
        for (std::size_t i = 0; i + 1 < ground.size(); ++i) {
            const float edge = ground[i].to;
            if (edge >= level.finish || ground[i + 1].from <= edge) continue;  // no gap before the finish here
            for (float line : lines) {
                int bites = 0;
                for (const ItemRow& row : level.food) {
                    const float step = row.every > 0 ? row.every : row.to - row.from + 1;
                    for (float along = row.from; along <= row.to; along += step) {
                        if (along < edge - kRunUp || along > edge) continue;
                        for (float lane : row.lanes)
                            if (std::abs(lane - line) <= kBiteReach) ++bites;
                    }
                }
                EXPECT_GE(bites, kBitesBeforeEachGap)
                    << "the line " << line << " m off the course has " << bites << " bites in the " << kRunUp
                    << " m before the gap at " << edge << " m";
            }
        }
    }
}

}  // namespace

namespace {

// The order a player meets the shipped levels in: the levels marked first, in file-name order
// and easy to hard, then blocks of the shuffled ones, each block every one of them once.
TEST(ShippedLevelsTest, TheFirstSixtyLevelsFollowTheOrderRule) {
    const RaceContent content = RaceContent::Load(ContentDirectory());
    std::vector<std::string> first, shuffled;
    float lastDifficulty = -1;
    for (const LevelData& l : content.levels) {
        (l.first ? first : shuffled).push_back(l.name);
        if (!l.first) continue;
        EXPECT_GE(l.difficulty, lastDifficulty) << l.name << " is easier than the level before it";
        lastDifficulty = l.difficulty;
    }
    ASSERT_GE(first.size(), 8u) << "an onboarding run";
    ASSERT_GE(first.size() + shuffled.size(), 40u);

    testing_support::TempDataFolder data("order", 1);
    engine::World world;
    world.LoadSceneNow(RaceScene::Register(world, RaceContent::Load(ContentDirectory())));
    const game::LevelsController& levels = *RaceScene::Refs(world).levels.Get();
    std::set<std::string> distinct, block;
    for (int i = 0; i < 60; ++i) {
        const engine::SceneObject* t = levels.TemplateForLevel(i);
        ASSERT_NE(t, nullptr) << "level " << i;
        distinct.insert(t->Name());
        const auto n = static_cast<int>(first.size());
        if (i < n) {
            EXPECT_EQ(t->Name(), first[static_cast<std::size_t>(i)]) << "level " << i;
            continue;
        }
        // A block of the shuffled levels holds each of them once.
        if ((i - n) % static_cast<int>(shuffled.size()) == 0) block.clear();
        EXPECT_TRUE(std::find(shuffled.begin(), shuffled.end(), t->Name()) != shuffled.end()) << t->Name();
        EXPECT_TRUE(block.insert(t->Name()).second) << t->Name() << " twice in one block, at level " << i;
    }
    EXPECT_GE(distinct.size(), 40u);
}

}  // namespace
