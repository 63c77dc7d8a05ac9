#include "game/spawning/DisablerController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/feedback/SphereThroughTrigger.h"
#include "game/input/InteractionDisablerController.h"

namespace game {
namespace {

// A pooled object with two parts that can touch a disabling zone, and a third part that is
// inactive when the object is enabled.
class DisablerControllerTest : public ::testing::Test {
protected:
    InteractionDisablerController& Part(const char* name, engine::SceneObject& parent) {
        return world.CreateObject(name, &parent.GetTransform()).AddComponent<InteractionDisablerController>();
    }

    engine::World world;
    engine::SceneObject& object = world.CreateObject("Crumb");
    InteractionDisablerController& body = object.AddComponent<InteractionDisablerController>();
    InteractionDisablerController& leg = Part("Leg", object);
    InteractionDisablerController& sleeping = [this]() -> InteractionDisablerController& {
        auto& p = Part("Sleeping", object);
        p.Owner().SetActive(false);
        return p;
    }();
    DisablerController& disabler = object.AddComponent<DisablerController>();
};

TEST_F(DisablerControllerTest, AnyListedPartTouchingAZoneGivesTheObjectBack) {
    ASSERT_EQ(disabler.interactionDisablerControllers.size(), 2u);
    EXPECT_EQ(disabler.interactionDisablerControllers[0].Get(), &body);
    EXPECT_EQ(disabler.interactionDisablerControllers[1].Get(), &leg);
    EXPECT_TRUE(sleeping.DisableRequested.Empty());

    leg.DisableRequested.Invoke();
    EXPECT_FALSE(object.ActiveSelf());
    object.SetActive(true);
    body.DisableRequested.Invoke();
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(DisablerControllerTest, EnablingAgainListensOnceToEachPart) {
    object.SetActive(false);
    EXPECT_TRUE(disabler.interactionDisablerControllers.empty());
    EXPECT_TRUE(leg.DisableRequested.Empty());
    object.SetActive(true);
    EXPECT_EQ(disabler.interactionDisablerControllers.size(), 2u);
    EXPECT_EQ(leg.DisableRequested.Count(), 1u);
}

// Disabled, it lets go of its parts: a detached part that touches a zone later leaves it be.
TEST_F(DisablerControllerTest, ADetachedPartNoLongerReturnsTheObject) {
    disabler.SetEnabled(false);
    leg.Owner().GetTransform().SetParent(nullptr);
    disabler.SetEnabled(true);
    leg.DisableRequested.Invoke();
    EXPECT_TRUE(object.ActiveSelf());
}

// A pooled body that slides into a disabling zone goes back to the pool.
TEST(DisablerControllerPhysicsTest, TouchingADisablingZoneDeactivatesTheObject) {
    engine::World world;
    test::SphereThroughTrigger scene(world);
    scene.sphere.AddComponent<InteractionDisablerController>();
    scene.sphere.AddComponent<DisablerController>();
    scene.Box("Food", 5);
    scene.Box("Disabler", 10);
    scene.Run(1.5f);
    EXPECT_TRUE(scene.sphere.ActiveSelf());
    scene.Run(0.5f);
    EXPECT_FALSE(scene.sphere.ActiveSelf());
}

}  // namespace
}  // namespace game
