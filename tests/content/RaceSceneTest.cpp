// The built race scene as a player sees it.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/SceneObjectVariable.h"
#include "testing/TempDataFolder.h"

namespace {

class RaceSceneTest : public ::testing::Test {
protected:
    testing_support::TempDataFolder data_{"scene", 3};
};

// A world-space canvas reads the right way round when it faces the way the camera looks.
// The menu's framing looks back at the racers and the race's looks ahead with them: the
// names above the computer racers must read in both, never mirrored.
TEST_F(RaceSceneTest, RacersNamesReadFromTheCameraInTheMenuAndInTheRace) {
    engine::World world;
    content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()));
    content::RaceAssets& a = content::RaceScene::Assets(world);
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

}  // namespace
