// The first levels' hints in the real race scene: each shows when its control matters and
// until the player has used it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/ui/UIHintsController.h"
#include "content/RaceSetup.h"
#include "testing/TempDataFolder.h"

namespace {

using game::GlobalStateType;

struct HintRace {
    explicit HintRace(content::PlayStyle style, int level = 0) : data{"hints", 4} {
        if (level > 0) testing_support::SaveLevel(data.Path(), level);
        runner = std::make_unique<content::RaceRunner>(world, content::RaceContent::Load(content::ContentDirectory()),
                                                       content::RaceRunner::Settings{.style = style});
        for (int i = 0; i < 900 && !A().state->Is(GlobalStateType::IN_GAME); ++i) runner->Frame();
        for (int i = 0; i < 30; ++i) runner->Frame();
    }
    content::RaceAssets& A() { return content::RaceScene::Assets(world); }
    game::UIHintsController& Hints() { return *content::RaceScene::Refs(world).ui.hints; }
    std::string Shown() { return Hints().Shown() ? *Hints().Shown() : ""; }

    testing_support::TempDataFolder data;
    engine::World world;
    std::unique_ptr<content::RaceRunner> runner;
};

// A player who never drags sees "Drag to steer" on the first level (the flight's hint aside),
// and only on the first levels.
TEST(RaceHintsTest, DragToSteerShowsOnTheFirstLevelsUntilThePlayerDrags) {
    HintRace idle(content::PlayStyle::IDLE);
    ASSERT_TRUE(idle.A().state->Is(GlobalStateType::IN_GAME));
    EXPECT_EQ(idle.Shown(), "Drag to steer");
    EXPECT_EQ(content::RaceScene::Refs(idle.world).ui.hintLabel->text, "Drag to steer");
    // The flight's hint may take over at an edge; otherwise the steering's stays.
    for (int i = 0; i < 600; ++i) {
        idle.runner->Frame();
        if (idle.Shown() != "Eat to fly!") {
            ASSERT_EQ(idle.Shown(), "Drag to steer") << "frame " << i;
        }
    }

    HintRace late(content::PlayStyle::IDLE, 5);
    EXPECT_EQ(late.A().currentLevel->Value(), 5);
    EXPECT_EQ(late.Shown(), "") << "past the first levels there are no hints";
}

// The autopilot steers at once and eats before it flies: each hint is gone for good once the
// player has done what it teaches, and "Eat to fly!" showed before the first flight.
TEST(RaceHintsTest, EachHintGoesForGoodOnceItsControlIsUsed) {
    HintRace race(content::PlayStyle::AUTOPILOT);
    bool flyShown = false;
    for (int i = 0; i < 60 * 120 && race.A().state->Is(GlobalStateType::IN_GAME); ++i) {
        race.runner->Frame();
        flyShown |= race.Shown() == "Eat to fly!";
        if (race.Hints().HasSteered()) {
            EXPECT_NE(race.Shown(), "Drag to steer");
        }
        if (race.Hints().HasFlown()) {
            EXPECT_NE(race.Shown(), "Eat to fly!");
        }
    }
    EXPECT_TRUE(race.Hints().HasSteered());
    EXPECT_TRUE(race.Hints().HasFlown());
    EXPECT_TRUE(flyShown) << "the flight's hint showed as the racer neared an edge";
}

}  // namespace
