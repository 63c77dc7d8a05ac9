/*
 * Sets a float variable and checks that the bar's x scale takes the new value at once, without a
 * frame in between, while y and z keep theirs.
 */
#include "game/ui/UIProgressController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/FloatVariable.h"

namespace game {
namespace {

struct UIProgressControllerTest : ::testing::Test {
    engine::World world;
    FloatVariable& ratio = world.CreateAsset<FloatVariable>("Progress", [](FloatVariable& v) { v.initialValue = 0.3f; });
    engine::SceneObject& object = world.CreateObject("Bar");
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    UIProgressController& bar = object.AddComponent<UIProgressController>([&](auto& b) { b.progress = &ratio; });

    // Three different scales make an overwritten y or z visible. The x of 1 also differs from the
    // variable's initial 0.3, so a bar that showed the held value at start-up would be noticed.
    UIProgressControllerTest() { rect.GetTransform().SetLocalScale({1, 2, 3}); }
    engine::Vec3 Scale() const { return rect.GetTransform().LocalScale(); }
};

TEST_F(UIProgressControllerTest, FollowsEveryChangeFromTheFirstOn) {
    world.Tick(0.02f);
    EXPECT_EQ(Scale(), engine::Vec3(1, 2, 3));  // the value held before is not shown
    ratio.SetValue(0.25f);
    EXPECT_EQ(Scale(), engine::Vec3(0.25f, 2, 3));
    ratio.SetValue(1);
    EXPECT_EQ(Scale(), engine::Vec3(1, 2, 3));
}

}  // namespace
}  // namespace game
