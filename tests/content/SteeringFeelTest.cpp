// How much a finger turns the player's racer in the assembled game, with the shipped tuning.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Content.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "game/framework/GlobalStateVariable.h"
#include "testing/TempDataFolder.h"

namespace {

float Yaw(const engine::SceneObject& o) { return engine::math::EulerAngles(o.GetTransform().Rotation()).y; }

float Difference(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d;
}

// A thumb's typical steer on a phone is a quarter of the screen's width, dragged in about
// 0.7 s: it should turn the racer enough to change lanes or take a bend (20 to 35 degrees),
// not spin it off the course; half the width takes a sharp bend.
TEST(SteeringFeel, AQuarterScreenDragTurnsTheRacerAboutThirtyDegrees) {
    testing_support::TempDataFolder data{"steering", 3};
    struct Case {
        float drag;  // share of the screen's width
        float least, most;  // degrees of turn
    };
    for (const Case& c : {Case{0.25f, 20, 35}, Case{0.5f, 45, 70}}) {
        SCOPED_TRACE(std::to_string(c.drag) + " of the width");
        engine::World world;
        content::RaceRunner runner(world, content::RaceContent::Load(content::ContentDirectory()));
        content::RaceAssets& a = content::RaceScene::Assets(world);
        const float dt = 1.0f / 60;
        for (int i = 0; i < 30; ++i) world.Tick(dt);
        a.state->StartGame();
        for (int i = 0; i < 30; ++i) world.Tick(dt);
        ASSERT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
        engine::SceneObject& player = *content::RaceScene::Refs(world).player;
        const float before = Yaw(player);

        auto& input = world.System<engine::InputSystem>();
        const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
        const float y = h * 0.3f;
        input.InjectTouchDown(3, {w * 0.4f, y});
        world.Tick(dt);
        const int steps = 42;  // 0.7 s
        for (int i = 1; i <= steps; ++i) {
            input.InjectTouchMove(3, {w * (0.4f + c.drag * static_cast<float>(i) / steps), y});
            world.Tick(dt);
        }
        for (int i = 0; i < 30; ++i) world.Tick(dt);  // the body catches up with the heading
        const float turn = Difference(before, Yaw(player));
        RecordProperty("turn", std::to_string(turn));
        EXPECT_GE(turn, c.least);
        EXPECT_LE(turn, c.most);
        input.InjectTouchUp(3, {w * (0.4f + c.drag), y});
        world.Tick(dt);
    }
}

}  // namespace
