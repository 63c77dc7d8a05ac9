#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/LevelFile.h"
#include "content/generator/LevelCheck.h"
#include "content/generator/LevelGenerator.h"
#include "content/generator/LevelWriter.h"

using namespace content;

namespace {

// A level that reads well but that a light racer cannot cross: water as wide as the reader
// allows, after an island with a single bite.
LevelData TooWideForALightRacer() {
    LevelData l = LevelFile::Parse(R"({
      "name": "LongSwim",
      "difficulty": 0.2,
      "curves": [ {"points": [[0,0,0],[0,0,60],[0,0,120],[0,0,180]]} ],
      "ground": [ {"from": -6, "to": 60, "width": 12}, {"from": 89, "to": 185, "width": 12} ],
      "food": [ {"from": 20} ],
      "coins": [],
      "checkpoints": [30, 120],
      "finish": 170
    })", "long-swim.json");
    return l;
}

TEST(LevelCheckTest, ALevelNoLightRacerCanCrossIsRefusedAndSaysWhy) {
    LevelCheck::Settings quick;
    quick.seeds = 1;
    quick.racesPerSeed = 1;
    quick.timeLimit = 120;
    const LevelVerdict v = LevelCheck::Check(TooWideForALightRacer(), RaceContent::Load(ContentDirectory()), quick);
    EXPECT_FALSE(v.Accepted());
    EXPECT_EQ(v.races, 4) << "one race for each bot";
    EXPECT_NE(v.Line().find("LongSwim: difficulty 0.20"), std::string::npos) << v.Line();
    EXPECT_NE(v.Line().find("refused: "), std::string::npos) << v.Line();
    EXPECT_NE(v.Line().find("a decent player falls "), std::string::npos) << v.Line();
}

// The fair band narrows the autopilot's wins as a level gets harder, and the idle player
// always gets some time round.
TEST(LevelCheckTest, TheBandFollowsTheDifficulty) {
    const LevelCheck::Band easy = LevelCheck::BandFor(0), hard = LevelCheck::BandFor(1);
    EXPECT_GE(easy.leastWins, 0.5f) << "a decent player wins a first level most of the time";
    EXPECT_LE(hard.leastWins, 0.25f);
    EXPECT_LE(hard.mostWins, 0.7f) << "the hardest levels are not a walk";
    EXPECT_LT(easy.longestIdleMedian, hard.longestIdleMedian);
    EXPECT_EQ(LevelCheck::LevelNumberFor(0), 0);
    EXPECT_GT(LevelCheck::LevelNumberFor(1), LevelCheck::LevelNumberFor(0.5f));
}

}  // namespace
