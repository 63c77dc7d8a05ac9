// The built race scene as a player sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "game/framework/SceneObjectVariable.h"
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

// A world-space canvas reads the right way round when it faces the way the camera looks.
// The menu's framing looks back at the racers and the race's looks ahead with them: the
// names above the computer racers must read in both, never mirrored.
TEST_F(RaceSceneTest, RacersNamesReadFromTheCameraInTheMenuAndInTheRace) {
    auto expectNamesFaceTheCamera = [&](const char* stage) {
        engine::SceneObject* camera = a.mainCameraObject->Value().Get();
        ASSERT_NE(camera, nullptr);
        const engine::Vec3 view = camera->GetTransform().Forward();
        const auto& computers = content::RaceScene::Refs(world).computers;
        ASSERT_FALSE(computers.empty());
        for (const auto& racer : computers) {
            ASSERT_TRUE(racer);
            engine::Transform* holder = racer->GetTransform().Find("NameHolder");
            engine::Transform* name = holder ? holder->Find("Name") : nullptr;
            ASSERT_NE(name, nullptr) << racer->Name();
            EXPECT_GT(glm::dot(name->Forward(), view), 0.99f) << stage << ": " << racer->Name();
        }
    };
    for (int i = 0; i < 30; ++i) runner.Frame();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::MENU));
    expectNamesFaceTheCamera("menu");

    for (int i = 0; i < 900 && !a.state->Is(game::GlobalStateType::IN_GAME); ++i) runner.Frame();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
    for (int i = 0; i < 180; ++i) runner.Frame();
    expectNamesFaceTheCamera("race");
}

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

}  // namespace
