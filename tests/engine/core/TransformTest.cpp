/*
 * Checks two counters that reveal movement without comparing poses: a version for each transform,
 * which changes with its own pose or a parent's, and one static count of moves that affect
 * anchored transforms.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

TEST(TransformTest, SettingTheSamePoseChangesNothingAndAnotherMarksTheSubtree) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    Transform& p = parent.GetTransform();
    p.SetLocalPose({1, 2, 3}, math::Euler({0, 90, 0}), {2, 2, 2});
    // Versions are only compared as equal or different; how far one change moves them is left
    // open.
    const unsigned parentVersion = p.Version(), childVersion = child.GetTransform().Version();
    p.SetLocalPose(p.LocalPosition(), p.LocalRotation(), p.LocalScale());
    EXPECT_EQ(p.Version(), parentVersion);
    EXPECT_EQ(child.GetTransform().Version(), childVersion);
    p.SetLocalPose({1, 2, 4}, p.LocalRotation(), p.LocalScale());
    EXPECT_NE(p.Version(), parentVersion);
    EXPECT_NE(child.GetTransform().Version(), childVersion);
    // The child is at its local origin, so it sits exactly where the parent does, whatever the
    // parent's turn and scale.
    EXPECT_NEAR(child.GetTransform().Position().z, 4, 1e-5f);
}

TEST(TransformTest, MovingAnAnchoredTransformOrItsParentIsCounted) {
    World world;
    SceneObject& parent = world.CreateObject("Parent");
    SceneObject& anchored = world.CreateObject("Anchored", &parent.GetTransform());
    SceneObject& loose = world.CreateObject("Loose", &anchored.GetTransform());
    anchored.GetTransform().MarkAnchored();
    // The count is static and may already hold moves from elsewhere, so only the change from this
    // reading means anything.
    unsigned before = Transform::AnchorMoves();
    loose.GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(Transform::AnchorMoves(), before) << "only the anchored one and what is above it count";
    anchored.GetTransform().SetPosition({2, 0, 0});
    EXPECT_NE(Transform::AnchorMoves(), before);
    before = Transform::AnchorMoves();
    // The anchored child's local pose is untouched, but in the world it moves from x = 2 to 4, so
    // this has to count.
    parent.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_NE(Transform::AnchorMoves(), before);
}

}  // namespace
