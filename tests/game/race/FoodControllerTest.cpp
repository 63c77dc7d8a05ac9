/*
 * Checks an item that can be eaten, stays eaten for a delay and then returns, setting an animator
 * trigger at each change. Tests call Eat and step the world in 0.125 s frames, so the 0.5 s delay
 * ends on the fourth. They reset triggers by hand so that a later check sees only a new one.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/race/FoodController.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so delays land on frame ends

struct FoodControllerTest : ::testing::Test {
    World world;
    LogCapture logs;
    SceneObject& item = world.CreateObject("Food");
    Animator& animator = item.AddComponent<Animator>([](Animator& a) {
        a.AddParameter("pick", AnimatorParameterType::TRIGGER);
        a.AddParameter("unpick", AnimatorParameterType::TRIGGER);
    });
    // Declared after the animator because its set-up takes that address.
    FoodController& food = item.AddComponent<FoodController>([this](FoodController& f) {
        f.animator = &animator;
        f.delayReappear = 0.5f;
    });

    FoodControllerTest() { world.Tick(kFrame); }  // runs Start
};

TEST_F(FoodControllerTest, BiteHidesItAndASecondBiteDoesNothing) {
    EXPECT_FALSE(food.IsEaten());
    food.Eat();
    EXPECT_TRUE(food.IsEaten());
    EXPECT_TRUE(animator.IsTriggerSet("pick"));
    EXPECT_TRUE(item.ActiveSelf());  // only its animation reacts

    animator.ResetTrigger("pick");
    world.Tick(kFrame);
    food.Eat();
    EXPECT_FALSE(animator.IsTriggerSet("pick"));
    // The second bite did not push the reappearance back: it still comes 0.5 s after the first.
    world.Tick(kFrame);
    world.Tick(kFrame);
    world.Tick(kFrame);
    // One frame before the second bite and three after it make 0.5 s; a restarted delay would need
    // one more.
    EXPECT_FALSE(food.IsEaten());
}

TEST_F(FoodControllerTest, ComesBackAfterTheDelayInRealTimeWhateverTheTimeScale) {
    // Scale 0 stops scaled time entirely, so a delay counted on it would never end.
    for (float scale : {1.0f, 0.1f, 0.0f}) {
        world.GetTime().SetTimeScale(scale);
        food.Eat();
        for (int frame = 1; frame < 4; ++frame) {
            world.Tick(kFrame);
            EXPECT_TRUE(food.IsEaten()) << "scale " << scale << " frame " << frame;
        }
        EXPECT_FALSE(animator.IsTriggerSet("unpick"));
        world.Tick(kFrame);
        EXPECT_FALSE(food.IsEaten()) << "scale " << scale;
        EXPECT_TRUE(animator.IsTriggerSet("unpick"));
        // Left set, it would fail the next round's check that the return is still to come.
        animator.ResetTrigger("unpick");
    }
}

TEST_F(FoodControllerTest, WorksWithoutAnAnimator) {
    // Cleared after Start, so the bite and the return must both cope with null.
    food.animator = nullptr;
    food.Eat();
    EXPECT_TRUE(food.IsEaten());
    for (int i = 0; i < 4; ++i) world.Tick(kFrame);
    EXPECT_FALSE(food.IsEaten());
    EXPECT_TRUE(logs.Texts("error").empty());
}

TEST_F(FoodControllerTest, DestroyedWhileEatenLeavesNoPendingCall) {
    food.Eat();
    const int before = world.Tweens().ActiveCount();
    // Only the component goes; the animator lives on and can still be asked about its trigger.
    world.Destroy(food);
    world.Tick(kFrame);
    EXPECT_EQ(world.Tweens().ActiveCount(), before - 1);
    for (int i = 0; i < 8; ++i) world.Tick(kFrame);
    EXPECT_FALSE(animator.IsTriggerSet("unpick"));
    EXPECT_TRUE(logs.Texts("error").empty());
}

}  // namespace
