// The pause of a race, in the real race scene: what stands still, what goes on, and how a
// race is left.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/services/RecordingPublisherAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/input/InputVariable.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"
#include "game/race/CharacterMoveController.h"
#include "game/ui/PauseController.h"
#include "game/ui/SubSettingsController.h"
#include "testing/TempDataFolder.h"

namespace {

using game::GlobalStateType;

constexpr float kDt = 1.0f / 60;

// Where every racer is and which way it faces, and what the race's interface shows.
struct Snapshot {
    std::vector<engine::Vec3> positions;
    std::vector<engine::Vec3> directions;
    float fill = 0;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    for (std::size_t i = 0; i < s.positions.size(); ++i)
        *os << "\n  racer " << i << " at (" << s.positions[i].x << ", " << s.positions[i].y << ", " << s.positions[i].z
            << ") heading (" << s.directions[i].x << ", " << s.directions[i].z << ")";
    *os << "\n  fill " << s.fill;
}

Snapshot Take(engine::World& world) {
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    Snapshot s;
    std::vector<engine::Ref<engine::SceneObject>> all = refs.computers;
    all.push_back(refs.player);
    for (const auto& o : all) {
        s.positions.push_back(o->GetTransform().Position());
        s.directions.push_back(o->GetComponent<game::CharacterMoveController>()->CurrentDirection());
    }
    engine::SceneObject* fill = refs.ui.racePanel->GetTransform().Find("ProgressTrack/PlayerProgress")
                                    ? &refs.ui.racePanel->GetTransform().Find("ProgressTrack/PlayerProgress")->Owner()
                                    : nullptr;
    if (fill) s.fill = fill->GetTransform().LocalScale().x;
    return s;
}

class RacePauseTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Services::ResetAll(); }

    // A race of the first level played by `style`, `seconds` in.
    struct Race {
        Race(content::PlayStyle style, float seconds, int seed = 5)
            : data{"pause", seed},
              runner{world, content::RaceContent::Load(content::ContentDirectory()),
                     content::RaceRunner::Settings{.frameTime = kDt, .style = style}} {
            Until(GlobalStateType::IN_GAME, 900);
            for (float t = 0; t < seconds; t += kDt) runner.Frame();
        }
        content::RaceAssets& A() { return content::RaceScene::Assets(world); }
        const content::RaceUi& Ui() { return content::RaceScene::Refs(world).ui; }
        game::PauseController& Pause() { return *Ui().pause; }
        void Until(GlobalStateType state, int limit) {
            for (int i = 0; i < limit && !A().state->Is(state); ++i) runner.Frame();
            ASSERT_TRUE(A().state->Is(state));
        }
        // A finger's tap low on the left of the screen: beside the column and the pause's panel.
        void TapBeside() {
            const engine::Vec2 at(engine::Screen::Width() * 0.1f, engine::Screen::Height() * 0.08f);
            auto& input = world.System<engine::InputSystem>();
            input.InjectTouchDown(9, at);
            world.Tick(kDt);
            input.InjectTouchUp(9, at);
            world.Tick(kDt);
        }

        testing_support::TempDataFolder data;
        engine::World world;
        content::RaceRunner runner;
    };
};

// Four seconds of race, a pause of `pauseFrames` frames, four seconds more. During the pause
// nothing moves, the clock of the game stands, and the column slides out all the same.
Snapshot PausedRace(int pauseFrames) {
    testing_support::TempDataFolder data{"pause-exact", 11};
    engine::World world;
    content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()),
                               content::RaceRunner::Settings{.frameTime = kDt, .style = content::PlayStyle::IDLE});
    content::RaceAssets& a = content::RaceScene::Assets(world);
    for (int i = 0; i < 900 && !a.state->Is(GlobalStateType::IN_GAME); ++i) runner.Frame();
    EXPECT_TRUE(a.state->Is(GlobalStateType::IN_GAME));
    for (int i = 0; i < 240; ++i) runner.Frame();
    if (pauseFrames > 0) {
        const content::RaceUi& ui = content::RaceScene::Refs(world).ui;
        const Snapshot before = Take(world);
        const float clock = world.GetTime().CurrentTime();
        ui.pause->OpenOrCloseSettings();  // the settings button, during a race
        EXPECT_TRUE(ui.pause->IsPaused());
        EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0);
        for (int i = 0; i < pauseFrames; ++i) {
            world.Tick(kDt);
            EXPECT_EQ(Take(world), before) << "frame " << i << " of the pause";
        }
        EXPECT_FLOAT_EQ(world.GetTime().CurrentTime(), clock);
        const auto& slots = ui.settings->Children();
        for (std::size_t k = 0; k < slots.size(); ++k)
            EXPECT_LT(slots[k]->GetTransform().LocalPosition().y, -100.0f * static_cast<float>(k + 1))
                << "the column slid out on real time";
        ui.pause->OpenOrCloseSettings();
        EXPECT_FALSE(ui.pause->IsPaused());
        EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 1);
    }
    for (int i = 0; i < 240; ++i) runner.Frame();
    EXPECT_TRUE(a.state->Is(GlobalStateType::IN_GAME));
    return Take(world);
}

// The race after a pause is the race without one: every racer where it would have been.
TEST_F(RacePauseTest, APauseStandsTheRaceStillAndItGoesOnExactly) {
    const Snapshot straight = PausedRace(0);
    const Snapshot paused = PausedRace(150);  // 2.5 s: longer than the racers' timers
    ASSERT_EQ(paused.positions.size(), straight.positions.size());
    for (std::size_t i = 0; i < straight.positions.size(); ++i) {
        EXPECT_EQ(paused.positions[i], straight.positions[i]) << "racer " << i;
        EXPECT_EQ(paused.directions[i], straight.directions[i]) << "racer " << i;
    }
    EXPECT_EQ(paused.fill, straight.fill);
}

// The window losing the focus (the app in the background, the page hidden) pauses the race,
// which waits for a tap when the game comes back. The tap goes on and does not steer.
TEST_F(RacePauseTest, LosingTheFocusPausesUntilATapThatDoesNotSteer) {
    Race race(content::PlayStyle::IDLE, 2);
    race.world.SetApplicationPaused(true);
    race.world.Tick(kDt);
    race.world.SetApplicationPaused(false);
    const Snapshot before = Take(race.world);
    for (int i = 0; i < 60; ++i) race.world.Tick(kDt);
    EXPECT_TRUE(race.Pause().IsPaused()) << "back from the background, the race waits";
    EXPECT_EQ(Take(race.world), before);

    race.TapBeside();
    EXPECT_FALSE(race.Pause().IsPaused());
    EXPECT_FALSE(race.Ui().settings->IsOpen());
    EXPECT_TRUE(race.A().state->Is(GlobalStateType::IN_GAME));
    EXPECT_FALSE(race.A().playerInput->IsTouching()) << "the tap that goes on is not a press of the race";
    EXPECT_EQ(Take(race.world).directions.back(), before.directions.back()) << "nor does it steer";
}

// In the menu the column opens without a pause; a tap beside it closes it and does not start
// the race. The column closes itself when a race starts.
TEST_F(RacePauseTest, ATapBesideTheColumnClosesItAndARaceStartClosesIt) {
    testing_support::TempDataFolder data{"pause-menu", 3};
    engine::World world;
    content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()));
    content::RaceAssets& a = content::RaceScene::Assets(world);
    const content::RaceUi& ui = content::RaceScene::Refs(world).ui;
    for (int i = 0; i < 30; ++i) world.Tick(kDt);
    ASSERT_TRUE(a.state->Is(GlobalStateType::MENU));

    ui.pause->OpenOrCloseSettings();
    for (int i = 0; i < 30; ++i) world.Tick(kDt);
    EXPECT_TRUE(ui.settings->IsOpen());
    EXPECT_FALSE(world.GetTime().IsPaused()) << "the menu does not pause";
    EXPECT_TRUE(ui.pauseShield->ActiveSelf());
    auto& input = world.System<engine::InputSystem>();
    const engine::Vec2 beside(engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f);
    input.InjectTouchDown(9, beside);
    world.Tick(kDt);
    input.InjectTouchUp(9, beside);
    for (int i = 0; i < 30; ++i) world.Tick(kDt);
    EXPECT_FALSE(ui.settings->IsOpen());
    EXPECT_FALSE(ui.pauseShield->ActiveSelf());
    EXPECT_TRUE(a.state->Is(GlobalStateType::MENU)) << "the tap that closed the column started no race";

    ui.pause->OpenOrCloseSettings();
    a.state->StartGame();
    EXPECT_FALSE(ui.settings->IsOpen()) << "a race starts with the column closed";
    EXPECT_FALSE(ui.pause->IsPaused());
}

// Leaving a race earns nothing: the coins picked up in it are taken back, in the total and in
// the save file, and the level is reported failed.
TEST_F(RacePauseTest, LeavingARaceTakesBackItsCoins) {
    auto recording = std::make_unique<engine::RecordingPublisherAnalytics>();
    engine::RecordingPublisherAnalytics& analytics = *recording;
    engine::Services::Install(std::move(recording));
    Race race(content::PlayStyle::AUTOPILOT, 0);
    const int before = race.A().nbCoins->Value();
    for (int i = 0; i < 60 * 90 && race.A().nbCoins->Value() == before; ++i) race.runner.Frame();
    ASSERT_GT(race.A().nbCoins->Value(), before) << "the autopilot picked up a coin";
    for (int i = 0; i < 30; ++i) race.runner.Frame();

    race.Pause().Pause();
    race.Ui().leaveButton->onClick.Invoke();
    race.Until(GlobalStateType::MENU, 300);
    EXPECT_EQ(race.A().nbCoins->Value(), before);
    const std::string file = engine::Storage::Current().ReadAllText(race.runner.SaveFilePath());
    EXPECT_EQ(game::PlayerData::FromJson(game::Base64Encoder::Decode(file)).nbCoins, before);
    ASSERT_FALSE(analytics.finished.empty());
    EXPECT_FALSE(analytics.finished.back().success);
}

}  // namespace
