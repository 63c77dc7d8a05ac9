#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

// A subtree moved again before anyone looked at it is not walked again; whatever was looked at
// in between (a version, a place), or joined or was anchored since, must still see the next
// move. Each case moves the top twice around its look.
TEST(TransformTest, WhatWasLookedAtBelowAMovedParentSeesItsNextMove) {
    World world;
    SceneObject& top = world.CreateObject("Top");
    SceneObject& middle = world.CreateObject("Middle", &top.GetTransform());
    SceneObject& leaf = world.CreateObject("Leaf", &middle.GetTransform());
    SceneObject& stray = world.CreateObject("Stray");
    Transform& t = top.GetTransform();
    Transform& l = leaf.GetTransform();
    float x = 0;
    auto moveTop = [&] { t.SetLocalPosition({x += 1, 0, 0}); };
    const struct {
        const char* what;
        std::function<std::function<bool()>()> look;  // looks between the moves; true if the second move was seen
    } cases[] = {
        {"the leaf's version",
         [&] {
             const unsigned seen = l.Version();
             return std::function<bool()>([&l, seen] { return l.Version() != seen; });
         }},
        {"the leaf's place",
         [&] {
             const Vec3 seen = l.Position();
             return std::function<bool()>([&l, seen] { return l.Position() != seen; });
         }},
        {"the middle's version, the leaf's place after it",
         [&] {
             const unsigned seen = middle.GetTransform().Version();
             const Vec3 place = l.Position();
             return std::function<bool()>([&, seen, place] {
                 return middle.GetTransform().Version() != seen && l.Position() != place;
             });
         }},
        {"an anchored stray that joined the leaf",
         [&] {
             stray.GetTransform().MarkAnchored();  // never quiet, below a leaf that may be
             stray.GetTransform().SetParent(&l, false);
             const unsigned seen = stray.GetTransform().Version();
             return std::function<bool()>([&stray, seen] { return stray.GetTransform().Version() != seen; });
         }},
        {"the leaf anchored",
         [&] {
             l.MarkAnchored();
             const unsigned seen = Transform::AnchorMoves();
             return std::function<bool()>([seen] { return Transform::AnchorMoves() != seen; });
         }},
    };
    for (const auto& c : cases) {
        moveTop();
        moveTop();  // nobody looked in between: the walk may stop at the quiet subtree
        const std::function<bool()> sawIt = c.look();
        moveTop();
        moveTop();
        EXPECT_TRUE(sawIt()) << c.what;
        EXPECT_NEAR(l.Position().x, x, 1e-5f) << c.what;
        stray.GetTransform().SetParent(nullptr, false);
    }
}

// World placements below a parent that moves between them: the parent's inverse, kept between
// its moves, must be made anew after each.
TEST(TransformTest, PlacingInTheWorldFollowsAParentMovedInBetween) {
    World world;
    SceneObject& grand = world.CreateObject("Grand");
    SceneObject& parent = world.CreateObject("Parent", &grand.GetTransform());
    SceneObject& child = world.CreateObject("Child", &parent.GetTransform());
    Transform& c = child.GetTransform();
    const Vec3 target(3, -1, 7);
    const Quat facing = math::Euler({0, 30, 0});
    auto expectPlaced = [&](const char* what) {
        EXPECT_NEAR(glm::distance(c.Position(), target), 0, 1e-4f) << what;
        EXPECT_NEAR(std::abs(glm::dot(c.Rotation(), facing)), 1, 1e-5f) << what;
    };
    c.SetPositionAndRotation(target, facing);
    expectPlaced("first placing");
    const struct {
        const char* what;
        Transform* moved;
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
    } moves[] = {
        {"the parent moved and turned", &parent.GetTransform(), {1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
        {"the parent scaled", &parent.GetTransform(), {1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
        {"the grandparent moved", &grand.GetTransform(), {-5, 0, 4}, {10, 0, 0}, {1, 1, 1}},
    };
    for (const auto& m : moves) {
        m.moved->SetLocalPose(m.position, math::Euler(m.euler), m.scale);
        c.SetPositionAndRotation(target, facing);
        expectPlaced(m.what);
        c.SetPosition(target + Vec3(1, 0, 0));
        EXPECT_NEAR(glm::distance(c.Position(), target + Vec3(1, 0, 0)), 0, 1e-4f) << m.what;
        c.SetPosition(target);
    }
}

}  // namespace
