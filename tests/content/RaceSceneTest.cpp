// The built race scene as a player sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/QuitRequest.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/SceneObjectVariable.h"
#include "game/ui/RacerNameLabel.h"
#include "game/ui/PauseController.h"
#include "game/ui/SubSettingsController.h"
#include "testing/TempDataFolder.h"

namespace {

class RaceSceneTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder data_{"scene", 3};
    engine::LogCapture logs;
    engine::World world;
    content::RaceRunner runner{world, content::RaceContent::Load(content::ContentDirectory())};
    content::RaceAssets& a = content::RaceScene::Assets(world);

    template <class T>
    T& Find(const char* name) {
        engine::SceneObject* o = world.ActiveScene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        T* c = o ? o->GetComponent<T>() : nullptr;
        if (!c) throw std::runtime_error(std::string("no such component on ") + name);
        return *c;
    }
    void FramesUntil(game::GlobalStateType state, int limit = 900) {
        for (int i = 0; i < limit && !a.state->Is(state); ++i) runner.Frame();
        ASSERT_TRUE(a.state->Is(state));
    }
};

// The shipped scene wires every reference its components require: a race from the menu to
// the next level's menu reports nothing missing.
TEST_F(RaceSceneTest, TheSceneIsWiredThrough) {
    content::RaceResult r = runner.PlayOne();
    ASSERT_TRUE(r.playerFinished);
    for (const std::string& line : logs.Texts("error")) EXPECT_EQ(line.find("found on"), std::string::npos) << line;
}

// The labels follow their variables, from the first frame on.
TEST_F(RaceSceneTest, TheLabelsFollowTheLevelTheCoinsAndTheSwitches) {
    runner.Frame();
    auto& level = Find<engine::Text>("LevelLabel");
    auto& coins = Find<engine::Text>("CoinsLabel");
    engine::Text* sound = nullptr;
    if (engine::SceneObject* s = world.ActiveScene().Find("SoundSwitch"))
        if (engine::Transform* label = s->GetTransform().Find("Label")) sound = label->Owner().GetComponent<engine::Text>();
    ASSERT_NE(sound, nullptr);
    struct Case {
        int level, coins;
        bool sound;
        const char* levelText;
        const char* coinsText;
        const char* soundText;
    };
    const Case cases[] = {
        {0, 0, true, "Level 1", "0", "Sound: on"},
        {4, 125, false, "Level 5", "125", "Sound: off"},
        {9, 7, true, "Level 10", "7", "Sound: on"},
    };
    for (const Case& c : cases) {
        a.currentLevel->SetValue(c.level);
        a.nbCoins->SetValue(c.coins);
        a.soundActive->SetValue(c.sound);
        EXPECT_EQ(level.text, c.levelText);
        EXPECT_EQ(coins.text, c.coinsText);
        EXPECT_EQ(sound->text, c.soundText);
    }
}

// A failed race shows for a second of game time, then the menu comes back.
TEST_F(RaceSceneTest, AFailedRaceGoesBackToTheMenuASecondLater) {
    FramesUntil(game::GlobalStateType::IN_GAME);
    a.state->Fail();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::GAME_OVER));
    for (int i = 0; i < 54; ++i) runner.Frame();  // 0.9 s at 60 frames a second
    EXPECT_TRUE(a.state->Is(game::GlobalStateType::GAME_OVER));
    for (int i = 0; i < 12; ++i) runner.Frame();
    EXPECT_TRUE(a.state->Is(game::GlobalStateType::MENU));
}

// At the finish the camera punches out and back on the finish framing, the one that stays on
// screen, and leaves the race framing it blends away from alone.
TEST_F(RaceSceneTest, TheFinishPunchReachesTheFinishFraming) {
    auto& raceCam = Find<engine::VirtualCamera>("RaceVCam");
    auto& finishCam = Find<engine::VirtualCamera>("FinishVCam");
    auto& brain = Find<engine::CameraBrain>("MainCamera");
    const float rest = finishCam.lens.fieldOfView;
    float raceMax = rest, finishMax = 0, shownMax = 0;
    runner.SetFrameHook([&](float) {
        if (!a.state->Is(game::GlobalStateType::FINISH)) return;
        // Only while the finish punch runs: a bite just before the line punches the race
        // framing on its own.
        if (finishCam.lens.fieldOfView != rest) raceMax = std::max(raceMax, raceCam.lens.fieldOfView);
        finishMax = std::max(finishMax, finishCam.lens.fieldOfView);
        shownMax = std::max(shownMax, brain.Output().lens.fieldOfView);
    });
    content::RaceResult r = runner.PlayOne();
    ASSERT_TRUE(r.playerFinished);
    EXPECT_FLOAT_EQ(raceMax, rest);
    EXPECT_NEAR(finishMax, rest + 5, 0.1f);
    EXPECT_NEAR(shownMax, rest + 5, 0.5f) << "the punch is on screen whole";
    EXPECT_FLOAT_EQ(finishCam.lens.fieldOfView, rest);
}

engine::Color ColourOf(const engine::SceneObject& racer) {
    const engine::Transform* body = racer.GetTransform().Find("Visual/Body");
    const auto* skin = body ? body->Owner().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    return skin && skin->SharedMaterial() ? skin->SharedMaterial()->Color() : engine::Color{};
}

float Distance(const engine::Color& a, const engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The player finds their racer at a glance: the ring on the ground, a name label in its own
// colour that shows in the menu and in the race, and a body colour no computer racer wears.
TEST_F(RaceSceneTest, ThePlayersRacerIsMarkedAndColouredAlone) {
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    ASSERT_TRUE(refs.player);
    ASSERT_TRUE(refs.ui.namesCanvas);
    const game::RacerNameLabel* playerLabel = nullptr;
    std::vector<game::RacerNameLabel*> labels;
    refs.ui.namesCanvas->GetComponentsInChildren(labels, true);
    for (const auto* l : labels)
        if (l->target && l->target->GetTransform().Parent() == &refs.player->GetTransform()) playerLabel = l;
    ASSERT_NE(playerLabel, nullptr);
    const engine::Text* playerText = playerLabel->Owner().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(playerText, nullptr);
    EXPECT_EQ(playerText->text, "You");
    EXPECT_TRUE(playerLabel->keepAlways);

    auto expectMarked = [&](const char* stage) {
        SCOPED_TRACE(stage);
        const engine::Transform* ring = refs.player->GetTransform().Find("PlayerMarker");
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->Owner().ActiveInHierarchy());
        EXPECT_TRUE(playerLabel->Shown()) << "the player's name is on the screen";
        const engine::Color mine = ColourOf(*refs.player);
        for (const auto& racer : refs.computers) {
            ASSERT_TRUE(racer);
            EXPECT_GT(Distance(ColourOf(*racer), mine), 0.35f) << racer->Name() << " looks like the player";
        }
    };
    for (int i = 0; i < 30; ++i) runner.Frame();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::MENU));
    expectMarked("menu");

    for (int i = 0; i < 900 && !a.state->Is(game::GlobalStateType::IN_GAME); ++i) runner.Frame();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
    for (int i = 0; i < 180; ++i) runner.Frame();
    expectMarked("race");
}

// Escape (Back on a phone) during a race pauses it and, pressed again, goes on with it: pressed
// any number of times it never leaves the race. The pause's "Leave race" goes back to the
// menu with the level to play again; in the menu Back closes the settings first, then asks
// the game to quit.
TEST_F(RaceSceneTest, BackPausesTheRaceAndOnlyLeaveRaceLeavesIt) {
    auto back = [&] {
        engine::Input::InjectKey(engine::KeyCode::ESCAPE, true);
        world.Tick(1.0f / 60);
        engine::Input::InjectKey(engine::KeyCode::ESCAPE, false);
        world.Tick(1.0f / 60);
    };
    auto quitAsked = [&] {
        const auto* quit = world.FindSystem<engine::QuitRequest>();
        return quit && quit->Requested();
    };
    FramesUntil(game::GlobalStateType::IN_GAME);
    const int level = a.currentLevel->Value();
    const content::RaceUi& ui = content::RaceScene::Refs(world).ui;
    game::PauseController* pause = ui.pause.Get();
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(ui.settings.Get(), nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        back();
        EXPECT_TRUE(pause->IsPaused());
        EXPECT_TRUE(world.GetTime().IsPaused());
        EXPECT_TRUE(ui.settings->IsOpen()) << "the pause is the settings column";
        EXPECT_TRUE(ui.pausePanel->ActiveSelf()) << "with Resume and Leave race";
        back();
        EXPECT_FALSE(pause->IsPaused()) << "Back again goes on";
        EXPECT_FALSE(world.GetTime().IsPaused());
        EXPECT_FALSE(ui.settings->IsOpen());
        EXPECT_FALSE(ui.pausePanel->ActiveSelf());
        EXPECT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
        EXPECT_FALSE(quitAsked());
    }

    back();
    ASSERT_TRUE(pause->IsPaused());
    ui.leaveButton->onClick.Invoke();
    EXPECT_FALSE(world.GetTime().IsPaused());
    FramesUntil(game::GlobalStateType::MENU, 120);
    EXPECT_EQ(a.currentLevel->Value(), level) << "a race left is played again";
    EXPECT_FALSE(ui.settings->IsOpen()) << "the column closes with the race";
    EXPECT_FALSE(quitAsked());

    pause->OpenOrCloseSettings();
    EXPECT_TRUE(ui.settings->IsOpen());
    EXPECT_FALSE(pause->IsPaused()) << "the menu does not pause";
    back();
    EXPECT_FALSE(ui.settings->IsOpen());
    EXPECT_FALSE(quitAsked());
    back();
    EXPECT_TRUE(quitAsked());
}

// Each screen class gets its own framing and canvas fit from the start, and a screen that
// changes class (a window resized, a phone turned) gets the new class's at once.
TEST(RaceSceneScreens, FramingsAndCanvasFollowTheScreenClass) {
    testing_support::TempDataFolder data{"screens", 3};
    struct Shape {
        int width, height;
        float fov;    // the race framing's, from the tuning file
        float match;  // the canvas's width-or-height blend
    };
    const Shape phone{540, 960, 55, 0.5f}, tall{1080, 2340, 60, 0.0f}, tablet{1536, 2048, 50, 1.0f};
    auto expectShape = [](engine::World& world, const Shape& s, const char* when) {
        SCOPED_TRACE(std::string(when) + " " + std::to_string(s.width) + "x" + std::to_string(s.height));
        engine::SceneObject* vcam = world.ActiveScene().Find("RaceVCam");
        ASSERT_NE(vcam, nullptr);
        EXPECT_NEAR(vcam->GetComponent<engine::VirtualCamera>()->lens.fieldOfView, s.fov, 1e-3f);
        const auto& ui = content::RaceScene::Refs(world).ui;
        for (const auto& canvas : {ui.canvas, ui.namesCanvas}) {
            ASSERT_TRUE(canvas);
            EXPECT_NEAR(canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, s.match, 1e-6f) << canvas->Name();
        }
    };
    for (const Shape& start : {phone, tall, tablet}) {
        engine::Screen::SetSize(start.width, start.height);
        engine::World world;
        content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()));
        for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);
        expectShape(world, start, "from the start");
        const Shape& next = &start == &tablet ? phone : tablet;
        engine::Screen::SetSize(next.width, next.height);
        for (int i = 0; i < 30; ++i) world.Tick(1.0f / 60);
        expectShape(world, next, "turned to");
    }
    engine::Screen::SetSize(1080, 1920);
}

// What the finish panel says of the place.
TEST(RaceUiText, PlacesReadAsOrdinalsOfTheField) {
    struct Case {
        int place, racers;
        const char* text;
    };
    for (const Case& c : {Case{0, 6, "1st of 6"}, Case{1, 6, "2nd of 6"}, Case{2, 6, "3rd of 6"}, Case{3, 6, "4th of 6"},
                          Case{10, 30, "11th of 30"}, Case{11, 30, "12th of 30"}, Case{12, 30, "13th of 30"},
                          Case{20, 30, "21st of 30"}, Case{111, 200, "112th of 200"}, Case{-1, 6, ""},
                          Case{6, 6, ""}})
        EXPECT_EQ(content::RaceUi::PlaceText(c.place, c.racers), c.text) << c.place << " of " << c.racers;
}

}  // namespace
