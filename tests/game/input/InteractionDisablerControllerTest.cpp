/*
 * Checks that the component raises its request when it enters a trigger tagged "Disabler", and not
 * on staying, leaving or entering another tag.
 */
#include "game/input/InteractionDisablerController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

TEST(InteractionDisablerControllerTest, OnlyEnteringADisablerAsks) {
    engine::World world;
    auto& part = world.CreateObject("Crumb").AddComponent<InteractionDisablerController>();
    int asked = 0;
    // The address of the counter serves as the subscription key; Remove below has to pass the same
    // one.
    part.DisableRequested.Add(&asked, [&] { ++asked; });
    auto zone = [&](const char* tag) -> engine::Collider& {
        engine::SceneObject& o = world.CreateObject(tag);
        o.SetTag(tag);
        return o.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.isTrigger = true; });
    };
    engine::Collider& disabler = zone("Disabler");
    engine::Collider& water = zone("Water");

    part.OnTriggerEnter(disabler);
    part.OnTriggerStay(disabler);
    part.OnTriggerExit(disabler);
    part.OnTriggerEnter(water);
    EXPECT_EQ(asked, 1);
    // Entering again asks again: the component doesn't remember that it has already asked.
    part.OnTriggerEnter(disabler);
    EXPECT_EQ(asked, 2);

    part.DisableRequested.Remove(&asked);
    part.OnTriggerEnter(disabler);  // nobody listening: nothing happens
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace game
