#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/race/RankingScene.h"

using namespace engine;
using namespace game;
using game::test::Racer;
using game::test::RankingScene;

namespace {

// The two sort keys: a higher checkPoint ranks first, then a smaller distance to the next
// checkpoint.
struct Standing {
    int checkPoint;
    float distance;
};

struct RankCase {
    const char* name;
    std::vector<Standing> standings;  // one racer each, in the order they register
    // Indexed by registration, not by rank: {2, 0, 1} means R0 is third, R1 leads and R2 is
    // second. The names list runs the other way, from first place to last.
    std::vector<int> positions;
    std::vector<std::string> names;
};

TEST(RacersControllerTest, RanksByCheckPointThenByDistanceKeepingTheRegistrationOrderOnTies) {
    const std::vector<RankCase> cases = {
        {"the furthest checkpoint first, then the nearest to the next",
         {{2, 5}, {3, 40}, {2, 3}},
         {2, 0, 1},
         {"[0] R1", "[1] R2", "[2] R0"}},
        {"equal on both keys: who registered first ranks higher",
         {{1, 10}, {1, 10}, {1, 20}, {1, 10}},
         {0, 1, 3, 2},
         {"[0] R0", "[1] R1", "[2] R3", "[3] R2"}},
        {"a distance does not beat a checkpoint", {{0, 1}, {1, 99}}, {1, 0}, {"[0] R1", "[1] R0"}},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        RankingScene scene;
        std::vector<Racer> field;
        for (std::size_t i = 0; i < c.standings.size(); ++i) field.push_back(scene.Add(std::string("R").append(std::to_string(i))));
        scene.Frame();
        for (std::size_t i = 0; i < field.size(); ++i)
            scene.Place(field[i], c.standings[i].checkPoint, c.standings[i].distance);

        scene.RunToFrame(10);

        std::vector<int> positions;
        for (const Racer& r : field) positions.push_back(r.record->Position());
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(scene.ranking.OrderedNames(), c.names);
        for (const Racer& r : field) EXPECT_EQ(r.crown->ActiveSelf(), r.record->Position() == 0);
    }
}

TEST(RacersControllerTest, RanksOnlyEveryTenthFrame) {
    RankingScene scene;
    Racer a = scene.Add("A"), b = scene.Add("B");
    scene.Frame();
    scene.Place(a, 1, 10);
    scene.Place(b, 2, 10);

    scene.RunToFrame(9);
    // A record holds -1 until a ranking has run, so -1 on frame 9 shows that none ran early.
    EXPECT_EQ(a.record->Position(), -1);
    scene.Frame();
    EXPECT_EQ(a.record->Position(), 1);
    EXPECT_EQ(b.record->Position(), 0);

    // A now leads on checkpoints, 3 against 2, yet keeps place 1 until frame 20.
    scene.Place(a, 3, 10);
    scene.RunToFrame(19);
    EXPECT_EQ(a.record->Position(), 1);
    scene.Frame();
    EXPECT_EQ(a.record->Position(), 0);
    EXPECT_EQ(b.record->Position(), 1);
    ASSERT_EQ(scene.ranking.Ordered().size(), 2u);
    EXPECT_EQ(scene.ranking.Ordered()[0].Get(), a.record);
}

TEST(RacersControllerTest, FinishedRacersKeepTheirPlaceAndTheRunnersRankBehindThem) {
    RankingScene scene;
    Racer a = scene.Add("A"), b = scene.Add("B"), c = scene.Add("C");
    scene.Frame();
    scene.Place(a, 4, 10);
    scene.Place(b, 4, 20);
    scene.Place(c, 4, 30);
    scene.RunToFrame(10);
    ASSERT_EQ(c.record->Position(), 2);

    scene.Finish(c);
    EXPECT_EQ(c.record->Position(), 0);
    // A and C both hold place 0 here: finishing writes only C's record, and A moves down to 1 at
    // frame 20.
    EXPECT_EQ(a.record->Position(), 0) << "until the next ranking";
    scene.RunToFrame(20);

    EXPECT_EQ(c.record->Position(), 0);
    EXPECT_TRUE(c.crown->ActiveSelf());
    EXPECT_EQ(a.record->Position(), 1);
    EXPECT_FALSE(a.crown->ActiveSelf());
    EXPECT_EQ(b.record->Position(), 2);
    EXPECT_EQ(scene.ranking.OrderedNames(), (std::vector<std::string>{"[0] C", "[1] A", "[2] B"}));
    // Ordered() holds just the two still running, while OrderedNames() also lists the finisher
    // ahead of them.
    ASSERT_EQ(scene.ranking.Ordered().size(), 2u);

    scene.ranking.Restart();
    EXPECT_EQ(scene.nbRacersFinished.Value(), 0);
}

}  // namespace
