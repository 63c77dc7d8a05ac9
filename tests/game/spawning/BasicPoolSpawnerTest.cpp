/*
 * Checks where a pooled copy ends up when the spawner takes it from the current pool: its parent,
 * position, rotation and scale. Build must run first in each test, as it makes the pool, the
 * spawner and the distribution that picks the kind to spawn. The pool and the distribution are
 * matched by the same type asset, and the spawner reaches the pool only through the shared
 * CurrentPool variable. Clearing that variable is therefore enough to take the pool away.
 */
#include "game/spawning/BasicPoolSpawner.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/spawning/DistributionPool.h"
#include "game/spawning/ObjectPoolController.h"
#include "game/spawning/ObjectPoolTypeVariable.h"

namespace game {
namespace {

// Tolerant comparison, because positions and scales that pass through a rotated parent pick up
// rounding errors.
bool Near(engine::Vec3 a, engine::Vec3 b) { return glm::length(a - b) < 1e-4f; }
// The absolute value matters: q and -q are the same rotation but have a dot product of -1. The
// limit allows a difference of about half a degree.
bool Near(engine::Quat a, engine::Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

// The current pool holds puffs (saved with scale 3); the spawner stands at (5, 1, 0), turned
// 90 degrees and scaled 2.
class BasicPoolSpawnerTest : public ::testing::Test {
protected:
    void Build(bool uiPuffs) {
        puffs = &world.CreateAsset<ObjectPoolTypeVariable>("Puffs");
        current = &world.CreateAsset<ObjectPoolControllerContainerVariable>("CurrentPool");
        auto& puff = world.CreateAsset<engine::Template>("Puff", [&](engine::Template& t) {
            t.scale = engine::Vec3(3);
            // Only a RectTransform sets the UI puff apart; its saved scale is 3 as well.
            if (uiPuffs) t.recipe = [](engine::SceneObject& o) { o.AddComponent<engine::RectTransform>(); };
        });
        world.CreateObject("Pool").AddComponent<ObjectPoolController>([&](ObjectPoolController& p) {
            // Two copies of a single kind, enough for the tests that spawn twice.
            p.objectPoolItems = {{&world.TemplateObject(puff), 2, puffs}};
            p.currentPool = current;
        });
        engine::SceneObject& o = world.CreateObject("Spawner");
        o.GetTransform().SetPosition({5, 1, 0});
        o.GetTransform().SetEulerAngles({0, 90, 0});
        o.GetTransform().SetLocalScale(engine::Vec3(2));
        // With one entry, every draw gives puffs, so the tests do not depend on chance.
        o.AddComponent<DistributionPool>([&](DistributionPool& d) { d.Add(puffs, 1); });
        spawner = &o.AddComponent<BasicPoolSpawner>([&](BasicPoolSpawner& s) { s.currentPool = current; });
        world.Tick(0.02f);
    }

    engine::World world;
    ObjectPoolTypeVariable* puffs = nullptr;
    ObjectPoolControllerContainerVariable* current = nullptr;
    BasicPoolSpawner* spawner = nullptr;
};

TEST_F(BasicPoolSpawnerTest, SpawnsAtItsOwnPlaceKeptAsParentOrNot) {
    Build(false);
    engine::Transform& self = spawner->GetTransform();
    struct Case {
        const char* what;
        // Held as a function so that each spawn happens inside its own turn of the loop, after the
        // previous copy has been switched off.
        std::function<engine::SceneObject*()> spawn;
        bool parented;
    };
    const Case cases[] = {
        {"SpawnRes", [&] { return spawner->SpawnRes(); }, true},
        {"SpawnButNotParentRes", [&] { return spawner->SpawnButNotParentRes(); }, false},
    };
    for (const Case& c : cases) {
        engine::SceneObject* copy = c.spawn();
        ASSERT_NE(copy, nullptr) << c.what;
        engine::Transform& t = copy->GetTransform();
        EXPECT_TRUE(copy->ActiveSelf()) << c.what;
        EXPECT_EQ(t.Parent(), c.parented ? &self : nullptr) << c.what;
        EXPECT_TRUE(Near(t.Position(), {5, 1, 0})) << c.what;
        EXPECT_TRUE(Near(t.Rotation(), self.Rotation())) << c.what;
        // The spawner's local scale becomes the copy's scale under it.
        EXPECT_TRUE(Near(t.LossyScale(), engine::Vec3(4))) << c.what;
        copy->SetActive(false);
    }
}

TEST_F(BasicPoolSpawnerTest, TheVoidFormsSpawnTheSameWay) {
    Build(false);
    spawner->Spawn();
    spawner->SpawnButNotParent();
    // Two spawns but one child, since only Spawn parents its copy.
    EXPECT_EQ(spawner->GetTransform().ChildCount(), 1);
    int active = 0;
    // These forms return nothing, so the copies are counted in the pool; index 0 is the only kind
    // it holds.
    for (const auto& copy : world.FindObjectOfType<ObjectPoolController>()->PooledObjectsByType()[0].second)
        if (copy->ActiveSelf()) ++active;
    EXPECT_EQ(active, 2);
}

TEST_F(BasicPoolSpawnerTest, SpawnAtPutsTheCopyAtTheGivenTransformsOrigin) {
    Build(false);
    engine::SceneObject& slot = world.CreateObject("Slot");
    slot.GetTransform().SetPosition({0, 0, 9});
    engine::SceneObject* copy = spawner->SpawnAt(slot.GetTransform(), true);
    EXPECT_EQ(copy->GetTransform().Parent(), &slot.GetTransform());
    EXPECT_TRUE(Near(copy->GetTransform().Position(), {0, 0, 9}));
    // The slot is not turned but the spawner is, by 90 degrees, so identity shows that the copy
    // takes its rotation from the slot.
    EXPECT_TRUE(Near(copy->GetTransform().LocalRotation(), engine::math::Identity()));
}

TEST_F(BasicPoolSpawnerTest, AUiCopyKeepsItsOwnScale) {
    Build(true);
    engine::SceneObject* copy = spawner->SpawnRes();
    // An ordinary puff would get the spawner's local scale of 2 here.
    EXPECT_TRUE(Near(copy->GetTransform().LocalScale(), engine::Vec3(3)));
}

TEST_F(BasicPoolSpawnerTest, WithoutAPoolNothingSpawns) {
    Build(false);
    // Build leaves the variable pointing at the pool, so it has to be cleared afterwards.
    current->SetValue(nullptr);
    try {
        spawner->Spawn();
        // Reached only if Spawn returns without throwing. The catch is written out so that the
        // message, with the spawner's path, can be compared.
        ADD_FAILURE() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "No object pool found for /Spawner");
    }
}

}  // namespace
}  // namespace game
