/*
 * Checks a component that holds an object's world position or rotation while its parent moves.
 * Start-up captures the values to keep, and later ticks put them back; a specific position or
 * rotation, when switched on, takes the place of the captured one. The child starts one unit above
 * the parent, and tests move the parent, tick, and compare world values.
 */
#include "game/feedback/KeepTransform.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace game {
namespace {

struct KeepTransformTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& parent = world.CreateObject("Racer");
    engine::SceneObject& child = world.CreateObject("Shadow", &parent.GetTransform());

    KeepTransformTest() { child.GetTransform().SetLocalPosition({0, 1, 0}); }
    KeepTransform& Make(const std::function<void(KeepTransform&)>& init) {
        KeepTransform& k = child.AddComponent<KeepTransform>(init);
        // The capture is done by the end of this tick, so the parent may be moved only after Make
        // returns.
        world.Tick(0.02f);
        return k;
    }
    engine::Vec3 At() const { return child.GetTransform().Position(); }
};

TEST_F(KeepTransformTest, PinnedAxesStayWhileTheOthersMoveWithTheParent) {
    Make([](KeepTransform& k) {
        k.keepPosition = true;
        k.keepPositionX = false;
        k.keepPositionZ = false;
    });
    parent.GetTransform().SetPosition({3, 5, 7});
    world.Tick(0.02f);
    // X and Z follow the parent to 3 and 7. Y stays at the captured 1, where following would have
    // given 5 + 1 = 6.
    EXPECT_EQ(At(), engine::Vec3(3, 1, 7));
}

TEST_F(KeepTransformTest, ASpecificPositionPinsEveryAxisWhateverTheFlags) {
    Make([](KeepTransform& k) {
        k.keepPosition = true;
        // Left false so that a specific value still honouring the axis flags would let X follow
        // the parent.
        k.keepPositionX = false;
        k.specificPositionValue = true;
        k.specificPosition = {9, 9, 9};
    });
    parent.GetTransform().SetPosition({3, 5, 7});
    world.Tick(0.02f);
    EXPECT_EQ(At(), engine::Vec3(9, 9, 9));
}

TEST_F(KeepTransformTest, KeepsTheCapturedOrTheGivenRotation) {
    child.GetTransform().SetRotation(engine::math::Euler(0, 45, 0));
    KeepTransform& k = Make([](KeepTransform& c) { c.keepRotation = true; });
    parent.GetTransform().SetRotation(engine::math::Euler(0, 90, 30));
    world.Tick(0.02f);
    EXPECT_LT(engine::math::Angle(child.GetTransform().Rotation(), engine::math::Euler(0, 45, 0)), 1e-2f);
    // Holding the rotation must not disturb the position, which still swings with the parent as
    // its local offset of 0, 1, 0 dictates.
    EXPECT_EQ(At(), parent.GetTransform().TransformPoint({0, 1, 0}));  // position not kept

    // Changed after start-up: the settings are read while running, so the next tick takes up the
    // new rotation.
    k.specificRotationValue = true;
    k.specificRotation = {10, 0, 0};
    world.Tick(0.02f);
    EXPECT_LT(engine::math::Angle(child.GetTransform().Rotation(), engine::math::Euler(10, 0, 0)), 1e-2f);
}

TEST_F(KeepTransformTest, RecomputeOnEnableCapturesAgain) {
    for (bool recompute : {false, true}) {
        // The first pass leaves the parent at height 4; without the reset the second would capture
        // 4 from the start and prove nothing.
        parent.GetTransform().SetPosition({0, 0, 0});
        engine::SceneObject& o = world.CreateObject("Pin", &parent.GetTransform());
        o.AddComponent<KeepTransform>([&](KeepTransform& k) {
            k.keepPosition = true;
            k.recomputeOnEnable = recompute;
        });
        world.Tick(0.02f);
        o.SetActive(false);
        // The parent moves while the pin is inactive, carrying it to height 4. On return, the old
        // capture pulls it back to 0, while a new capture accepts 4.
        parent.GetTransform().SetPosition({0, 4, 0});
        o.SetActive(true);
        world.Tick(0.02f);
        EXPECT_EQ(o.GetTransform().Position().y, recompute ? 4 : 0) << recompute;
    }
}

}  // namespace
}  // namespace game
