// The challenge of a race follows its level number, as the shipped tuning draws it: the computer
// racers' pace and line, how far on a fall off the side puts every racer back and how many falls
// into a gap put it past.
#include <gtest/gtest.h>

#include <cmath>

#include "content/RaceRunner.h"
#include "content/RaceSetup.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/race/AIMoveController.h"
#include "game/race/CharacterMoveController.h"
#include "testing/TempDataFolder.h"

using namespace content;

namespace {

TEST(DifficultyTest, EveryRaceTakesTheValuesOfItsLevelNumber) {
    testing_support::TempDataFolder data("difficulty", 5);
    constexpr int kSaved = 14;  // level 15
    testing_support::SaveLevel(data.Path(), kSaved);
    RaceContent content = testing_support::ContentWith(3);
    const Tuning tuning = content.tuning;
    engine::World world;
    RaceRunner runner(world, std::move(content), {.style = PlayStyle::AUTOPILOT});
    const engine::Vec2 speedRange = tuning.Vec2("CharacterMoveController", "speedRange");
    const float xRange = tuning.Float("AIMoveController", "xRangeFromCurve");
    ASSERT_NE(tuning.Curve("Difficulty", "computerPace").At(15), tuning.Curve("Difficulty", "computerPace").At(16))
        << "the shipped pace changes from level to level";

    auto expectLevel = [&](int number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const float pace = tuning.Curve("Difficulty", "computerPace").At(number);
        const float spread = tuning.Curve("Difficulty", "computerLineSpread").At(number);
        const float ahead = tuning.Curve("Difficulty", "sideFallAhead").At(number);
        const int tries = static_cast<int>(std::lround(tuning.Curve("Difficulty", "gapTries").At(number)));
        const RaceSceneRefs& refs = RaceScene::Refs(world);
        auto* player = refs.player->GetComponent<game::CharacterMoveController>();
        EXPECT_EQ(player->speedRange, speedRange) << "the player's own pace never changes";
        EXPECT_FLOAT_EQ(player->sideFallAhead, ahead);
        EXPECT_EQ(player->fallsBeforeCrossing, tries);
        for (const auto& computer : refs.computers) {
            auto* move = computer->GetComponent<game::CharacterMoveController>();
            EXPECT_FLOAT_EQ(move->speedRange.x, speedRange.x * pace);
            EXPECT_FLOAT_EQ(move->speedRange.y, speedRange.y * pace);
            EXPECT_FLOAT_EQ(move->sideFallAhead, ahead);
            EXPECT_EQ(move->fallsBeforeCrossing, tries);
            EXPECT_FLOAT_EQ(computer->GetComponent<game::AIMoveController>()->xRangeFromCurve, xRange * spread);
        }
    };
    for (int frame = 0; frame < 5; ++frame) runner.Frame();
    expectLevel(kSaved + 1);
    const RaceResult r = runner.PlayOne();
    ASSERT_EQ(r.levelAfter, kSaved + 1) << Describe(r);
    expectLevel(kSaved + 2);
}

}  // namespace
