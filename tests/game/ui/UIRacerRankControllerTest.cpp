#include "game/ui/UIRacerRankController.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/race/RacerController.h"

namespace game {
namespace {

TEST(UIRacerRankControllerTest, PlacesReadAsEnglishOrdinals) {
    struct Case {
        int place;
        const char* text;
    };
    for (const Case& c : {Case{0, "1st"}, {1, "2nd"}, {2, "3rd"}, {3, "4th"}, {9, "10th"}, {10, "11th"}, {11, "12th"},
                          {12, "13th"}, {20, "21st"}, {21, "22nd"}, {22, "23rd"}, {110, "111th"}, {101, "102nd"}})
        EXPECT_EQ(UIRacerRankController::Ordinal(c.place), c.text) << c.place;
}

// The label follows the player's place from frame to frame, and pops only when it improves.
TEST(UIRacerRankControllerTest, FollowsThePlayersPlaceAndPopsWhenItImproves) {
    engine::World world;
    auto& racers = world.CreateAsset<RacerControllerListVariable>("Racers");
    world.CreateObject("AI").AddComponent<RacerController>([&](RacerController& r) { r.racers = &racers; });
    auto& player = world.CreateObject("Player").AddComponent<RacerController>([&](RacerController& r) {
        r.racers = &racers;
        r.isPlayer = true;
    });
    auto& label = world.CreateObject("Rank").AddComponent<engine::Text>();
    auto& rank = world.CreateObject("RankController").AddComponent<UIRacerRankController>([&](UIRacerRankController& r) {
        r.racers = &racers;
        r.label = &label;
    });
    world.Tick(0.02f);
    struct Step {
        int place;
        const char* text;
        bool pops;
    };
    const Step steps[] = {
        {-1, "", false},    // not ranked yet
        {4, "5th", false},  // the first place shown is no improvement
        {2, "3rd", true},
        {2, "3rd", false},  // unchanged
        {5, "6th", false},  // worse
        {0, "1st", true},
        {-1, "", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.place);
        player.SetPosition(s.place);
        world.Tick(0.02f);
        EXPECT_EQ(label.text, s.text);
        const float scale = label.GetTransform().LocalScale().x;
        if (s.pops)
            EXPECT_GT(scale, 1.2f);
        else
            EXPECT_FLOAT_EQ(scale, 1.0f);
        // The pop eases back in real time, slow motion or not.
        world.GetTime().SetTimeScale(0.1f);
        for (float t = 0; t < rank.popDuration + 0.05f; t += 0.02f) world.Tick(0.02f);
        world.GetTime().SetTimeScale(1);
        EXPECT_FLOAT_EQ(label.GetTransform().LocalScale().x, 1.0f);
    }
}

}  // namespace
}  // namespace game
