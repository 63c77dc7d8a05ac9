// The race's flow on a whole race: the racers' restart reaches every restartable part.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/race/RaceRestartable.h"
#include "testing/TempDataFolder.h"

namespace {

// A part no list of types names: the flow finds it for what it is.
class CountedRestart : public engine::Component, public game::RaceRestartable {
public:
    void Restart() override { ++restarts; }
    int restarts = 0;
};

TEST(RaceFlowTest, BackAtTheMenuEveryRestartablePartOfEveryRacerIsRestartedOnce) {
    testing_support::TempDataFolder data{"flow", 0};
    engine::World world;
    content::RaceRunner runner{world, content::RaceContent::Load(content::ContentDirectory())};
    runner.Frame();
    const content::RaceSceneRefs& refs = content::RaceScene::Refs(world);
    std::vector<CountedRestart*> parts{&refs.player->AddComponent<CountedRestart>()};
    for (const auto& c : refs.computers) parts.push_back(&c->AddComponent<CountedRestart>());
    ASSERT_TRUE(runner.PlayOne().playerFinished);
    content::RaceAssets& a = content::RaceScene::Assets(world);
    for (int i = 0; i < 600 && !a.state->Is(game::GlobalStateType::MENU); ++i) runner.Frame();
    ASSERT_TRUE(a.state->Is(game::GlobalStateType::MENU));
    for (const CountedRestart* p : parts) EXPECT_EQ(p->restarts, 1) << p->Owner().Name();
}

}  // namespace
