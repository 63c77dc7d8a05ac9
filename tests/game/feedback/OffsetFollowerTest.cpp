/*
 * Checks that an OffsetFollower keeps an object at a fixed distance from a target. The offset,
 * follower position minus target position, is taken when following starts or when the target
 * changes, and is then added to the target's position on each update. The tests move the target
 * after that moment and compare the follower's position with a sum worked out by hand. Frozen
 * axes, copied rotation, stopping, a null target and fixed-step updates are covered as variations.
 */
#include "game/feedback/OffsetFollower.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace game {
namespace {

struct OffsetFollowerTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& target = world.CreateObject("Racer");
    engine::SceneObject& follower = world.CreateObject("Shadow");

    OffsetFollowerTest() {
        target.GetTransform().SetPosition({1, 0, 0});
        follower.GetTransform().SetPosition({1, 2, -3});
    }
    // Runs one tick after adding the component, so start-up has already taken the offset (0, 2,
    // -3) when this returns. A test that moves the target must do so afterwards, or the offset
    // itself would change.
    OffsetFollower& Make(const std::function<void(OffsetFollower&)>& init = {}) {
        OffsetFollower& f = follower.AddComponent<OffsetFollower>([&](OffsetFollower& o) {
            o.toFollow = &target;
            if (init) init(o);
        });
        world.Tick(0.02f);
        return f;
    }
    engine::Vec3 At() const { return follower.GetTransform().Position(); }
};

TEST_F(OffsetFollowerTest, KeepsItsOffsetExceptOnFrozenAxes) {
    OffsetFollower& f = Make([](OffsetFollower& o) { o.freezePosY = true; });
    EXPECT_EQ(f.Offset(), engine::Vec3(0, 2, -3));
    // Target plus offset is (5, 9, 7); the frozen Y keeps the follower's own 2.
    target.GetTransform().SetPosition({5, 7, 10});
    world.Tick(0.02f);
    EXPECT_EQ(At(), engine::Vec3(5, 2, 7));
}

TEST_F(OffsetFollowerTest, CopiesTheTargetsRotationExceptFrozenAngles) {
    Make([](OffsetFollower& o) {
        o.followRotation = true;
        o.freezeRotY = true;
    });
    follower.GetTransform().SetEulerAngles({0, 30, 0});
    target.GetTransform().SetEulerAngles({10, 80, 20});
    world.Tick(0.02f);
    EXPECT_LT(engine::math::Angle(follower.GetTransform().Rotation(), engine::math::Euler(10, 30, 20)), 1e-2f);
}

TEST_F(OffsetFollowerTest, StopContinueAndANewTarget) {
    OffsetFollower& f = Make();
    f.Stop();
    target.GetTransform().SetPosition({4, 0, 0});
    world.Tick(0.02f);
    EXPECT_EQ(At(), engine::Vec3(1, 2, -3));
    engine::SceneObject& other = world.CreateObject("Other");
    other.GetTransform().SetPosition({0, 0, 10});
    f.SetFollow(&other.GetTransform());  // takes the offset now, stays stopped
    EXPECT_FALSE(f.IsFollowing());
    // (1, 2, -3) minus (0, 0, 10). With the target later at z = 20 this leads to (1, 2, 7); the
    // old offset would have given (0, 2, 17).
    EXPECT_EQ(f.Offset(), engine::Vec3(1, 2, -13));
    f.Continue();
    other.GetTransform().SetPosition({0, 0, 20});
    world.Tick(0.02f);
    EXPECT_EQ(At(), engine::Vec3(1, 2, 7));
}

TEST_F(OffsetFollowerTest, WithNoTargetTheOffsetIsZeroAndNothingMoves) {
    OffsetFollower& f = Make();
    f.SetFollow(nullptr);
    EXPECT_EQ(f.Offset(), engine::Vec3(0));
    // Following is switched on again to show that a null target is passed over in the update as
    // well.
    f.Continue();
    world.Tick(0.02f);
    EXPECT_EQ(At(), engine::Vec3(1, 2, -3));
}

TEST_F(OffsetFollowerTest, WithoutFollowOnStartItWaitsForContinue) {
    OffsetFollower& f = Make([](OffsetFollower& o) { o.followOnStart = false; });
    EXPECT_FALSE(f.IsFollowing());
    // Still zero because start-up takes no offset when it does not begin to follow.
    EXPECT_EQ(f.Offset(), engine::Vec3(0));
    target.GetTransform().SetPosition({3, 3, 3});
    world.Tick(0.02f);
    EXPECT_EQ(At(), engine::Vec3(1, 2, -3));
}

TEST_F(OffsetFollowerTest, OnFixedUpdateItFollowsInFixedStepsOnly) {
    Make([](OffsetFollower& o) { o.onFixedUpdate = true; });
    target.GetTransform().SetPosition({2, 0, 0});
    world.Tick(0.01f);  // half a fixed step: a frame without one
    EXPECT_EQ(At(), engine::Vec3(1, 2, -3));
    // The two half steps add up to one fixed step, and only now does the follower catch up: (2, 0,
    // 0) + (0, 2, -3).
    world.Tick(0.01f);
    EXPECT_EQ(At(), engine::Vec3(2, 2, -3));
}

}  // namespace
}  // namespace game
