/*
 * Checks the spawner that copies templates directly, without a pool. It draws a template from the
 * distribution on its own object and places the copy under itself with a neutral local transform.
 * Without a distribution it throws an error that names the object.
 */
#include "game/spawning/BasicSpawner.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/spawning/DistributionSceneObject.h"

namespace game {
namespace {

TEST(BasicSpawnerTest, CopiesADrawnTemplateAsItsChildAtItsOrigin) {
    engine::World world;
    auto& tree = world.CreateAsset<engine::Template>("Tree", [](engine::Template& t) {
        // Position, scale and rotation all differ from the neutral values, so the checks below
        // fail if a copy keeps one of them.
        t.position = {3, 3, 3};
        t.scale = engine::Vec3(5);
        t.rotation = engine::math::Euler(0, 30, 0);
    });
    engine::SceneObject& o = world.CreateObject("Spawner");
    o.GetTransform().SetPosition({0, 0, 20});
    o.AddComponent<DistributionSceneObject>(
        [&](DistributionSceneObject& d) { d.Add(engine::Ref<engine::SceneObject>(&world.TemplateObject(tree)), 1); });
    auto& spawner = o.AddComponent<BasicSpawner>();
    spawner.Spawn();
    spawner.Spawn();
    ASSERT_EQ(o.GetTransform().ChildCount(), 2);
    // The second copy, which shows that a repeated spawn adds a child and resets it too.
    engine::Transform& copy = *o.GetTransform().GetChild(1);
    EXPECT_EQ(copy.Owner().Name(), "Tree");
    EXPECT_EQ(copy.LocalPosition(), engine::Vec3(0));
    EXPECT_EQ(copy.LocalScale(), engine::Vec3(1));
    EXPECT_EQ(copy.LocalRotation(), engine::math::Identity());
    // Local zero under the spawner, so the copy stands at the spawner's z = 20.
    EXPECT_EQ(copy.Position(), engine::Vec3(0, 0, 20));
}

TEST(BasicSpawnerTest, NeedsADistributionBesideIt) {
    engine::World world;
    auto& spawner = world.CreateObject("Spawner").AddComponent<BasicSpawner>();
    try {
        spawner.Spawn();
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "No template distribution found on /Spawner");
    }
}

}  // namespace
}  // namespace game
