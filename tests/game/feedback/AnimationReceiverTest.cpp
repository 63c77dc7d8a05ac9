/*
 * Checks the relay from an Animator's events to the listeners of an AnimationReceiver on the same
 * object. Actions passed straight to the receiver and events raised by the animator arrive in the
 * same list, in the order they were sent.
 */
#include "game/feedback/AnimationReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace game {
namespace {

struct AnimationReceiverTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& racer = world.CreateObject("Racer");
    engine::Animator& animator = racer.AddComponent<engine::Animator>();
    AnimationReceiver& receiver = racer.AddComponent<AnimationReceiver>();
    std::vector<std::string> heard;

    AnimationReceiverTest() {
        receiver.OnAction.Add(this, [this](const std::string& a) { heard.push_back(a); });
    }
};

TEST_F(AnimationReceiverTest, RelaysActionsCalledDirectlyAndTheAnimatorsEvents) {
    receiver.InvokeAnimationAction("footstep");
    animator.onAnimationEvent.Invoke("land");
    EXPECT_EQ(heard, (std::vector<std::string>{"footstep", "land"}));
}

TEST_F(AnimationReceiverTest, OnDestroyItLeavesTheAnimatorAndDropsItsListeners) {
    engine::Ref<AnimationReceiver> ref(receiver);
    world.Destroy(receiver);
    // The tick lets the requested destruction take effect before the reference is tested.
    world.Tick(0.02f);
    EXPECT_FALSE(ref) << "the receiver is gone, and with it its own listeners";
    // The receiver must remove its own subscription, or the animator would go on calling into a
    // destroyed component.
    EXPECT_TRUE(animator.onAnimationEvent.Empty());
    animator.onAnimationEvent.Invoke("land");
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace game
