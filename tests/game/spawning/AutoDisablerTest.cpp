#include "game/spawning/AutoDisabler.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace game {
namespace {

class AutoDisablerTest : public ::testing::Test {
protected:
    AutoDisablerTest() {
        // Slow motion must not hold a pooled object back: the wait is in real time.
        world.GetTime().SetTimeScale(0.25f);
        object.AddComponent<AutoDisabler>([](AutoDisabler& d) { d.duration = 1; });
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) world.Tick(0.1f);
    }

    engine::World world;
    engine::SceneObject& object = world.CreateObject("Crumb");
};

TEST_F(AutoDisablerTest, DeactivatesItsObjectAfterItsDurationOfRealTime) {
    Run(0.9f);
    EXPECT_TRUE(object.ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(AutoDisablerTest, ReEnablingRestartsTheFullDuration) {
    Run(0.6f);
    object.SetActive(false);
    object.SetActive(true);
    Run(0.6f);
    EXPECT_TRUE(object.ActiveSelf()) << "the first call ran";
    Run(0.5f);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(AutoDisablerTest, DisablingTheComponentGivesTheObjectBack) {
    object.GetComponent<AutoDisabler>()->SetEnabled(false);
    EXPECT_FALSE(object.ActiveSelf());
    // Nothing is left pending to act later.
    object.SetActive(true);
    Run(2);
    EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(AutoDisablerTest, DestroyedBeforeItsTimeLeavesNothingPending) {
    world.Tick(0.1f);
    ASSERT_EQ(world.Tweens().ActiveCount(), 1);
    world.Destroy(object);
    world.Tick(0.1f);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
    Run(2);  // under the address checker, a call left behind would touch a freed object
}

}  // namespace
}  // namespace game
