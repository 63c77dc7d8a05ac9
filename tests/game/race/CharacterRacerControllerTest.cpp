/*
 * Lets racers finish in a RankingScene and reads the results back from their records. A finish
 * sets the racer's position, which decides between victory and defeat, and raises the shared count
 * of finishers. The distance is measured against levelEnd.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/race/RankingScene.h"

using namespace engine;
using namespace game;
using game::test::Racer;
using game::test::RankingScene;

namespace {

TEST(CharacterRacerControllerTest, TheFinishOrderGivesThePositionsAndOnlyTheFirstWins) {
    RankingScene scene;
    Racer a = scene.Add("A"), b = scene.Add("B"), c = scene.Add("C");
    scene.Frame();

    // B, C, A differs from the order of creation, so positions taken from that order would fail
    // here.
    scene.Finish(b);
    scene.Finish(c);
    scene.Finish(c);  // a second contact with the finish changes nothing
    scene.Finish(a);

    EXPECT_EQ(scene.nbRacersFinished.Value(), 3);
    const std::vector<std::pair<const Racer*, int>> expected = {{&b, 0}, {&c, 1}, {&a, 2}};
    for (const auto& [r, position] : expected) {
        SCOPED_TRACE(r->object->Name());
        EXPECT_TRUE(r->record->Finished());
        EXPECT_EQ(r->record->Position(), position);
        EXPECT_EQ(r->move->FinishedFirst(), position == 0);
        EXPECT_EQ(r->animator->IsTriggerSet("victory"), position == 0);
        EXPECT_EQ(r->animator->IsTriggerSet("defeat"), position != 0);
    }
    scene.RunToFrame(10);
    EXPECT_EQ(a.record->Position(), 2) << "finishers are not ranked again";
    EXPECT_TRUE(scene.ranking.Ordered().empty());
}

TEST(CharacterRacerControllerTest, MeasuresTheStraightDistanceToTheFinishEveryFixedStep) {
    RankingScene scene;
    Racer a = scene.Add("A");
    a.object->GetTransform().SetPosition({0, 300, 600});
    scene.Frame();
    EXPECT_FLOAT_EQ(a.record->DistanceToEnd(), 500);  // from (0, 300, 600) to (0, 0, 1000)

    // 30 across and 40 up give 50: the end point is read again after it moves.
    scene.levelEnd.SetValue({30, 340, 600});
    scene.Frame();
    EXPECT_FLOAT_EQ(a.record->DistanceToEnd(), 50);
}

}  // namespace
