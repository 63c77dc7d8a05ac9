/*
 * Checks the component lookups, child listings and placement reset built on transforms. Tests
 * build small hierarchies in a fresh world and attach markers whose numbers tell which component a
 * lookup returned, and in what order. Two of the lookups work through a cache the caller owns, so
 * their tests change the world between calls to see when the cache is trusted and when it is
 * filled again. The others are asked again after activity or components change, and must answer
 * from the current state.
 */
#include "game/util/TransformExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// The number is set while the component is being added, so results can be compared as plain lists
// of numbers.
struct Marker : engine::Component {
    int id = 0;
};
// Never attached to anything, so a lookup for it has to climb past the root and find nothing.
struct Other : engine::Component {};

class TransformExtensionsTest : public ::testing::Test {
protected:
    engine::SceneObject& Make(const char* name, engine::SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    Marker& Mark(engine::SceneObject& o, int id) {
        return o.AddComponent<Marker>([id](Marker& m) { m.id = id; });
    }
    static std::vector<int> Ids(const std::vector<Marker*>& markers) {
        std::vector<int> ids;
        for (Marker* m : markers) ids.push_back(m->id);
        return ids;
    }

    engine::World world;
};

TEST_F(TransformExtensionsTest, CachedComponentKeepsWhatItHoldsAndLooksUpAgainOnceItIsDestroyed) {
    engine::SceneObject& o = Make("Racer");
    engine::SceneObject& elsewhere = Make("Elsewhere");
    Marker& first = Mark(o, 1);
    engine::Ref<Marker> cache;

    EXPECT_EQ(TransformExtensions::CachedComponent(o.GetTransform(), cache), &first);
    // The lookup stores its result in the caller's reference, which is what later calls read.
    EXPECT_EQ(cache.Get(), &first);

    // A filled cache is not looked up again, whatever it holds.
    engine::Ref<Marker> preset = &Mark(elsewhere, 9);
    // The preset marker belongs to another object, yet it comes back as it is: a live entry is not
    // checked against the transform.
    EXPECT_EQ(TransformExtensions::CachedComponent(o.GetTransform(), preset)->id, 9);

    // Destroying the marker makes the cached reference read empty, and that is what causes the
    // next call to search again.
    world.DestroyImmediate(first);
    Marker& second = Mark(o, 2);
    EXPECT_EQ(TransformExtensions::CachedComponent(o.GetTransform(), cache), &second);

    world.DestroyImmediate(second);
    // With no marker left the search finds nothing, so the result is null and the cache stays
    // empty, ready for another try on a later call.
    EXPECT_EQ(TransformExtensions::CachedComponent(o.GetTransform(), cache), nullptr);
    EXPECT_FALSE(cache);
}

TEST_F(TransformExtensionsTest, CachedComponentsInChildrenFindsActiveOnesOnceAndNeverRefreshes) {
    engine::SceneObject& root = Make("Ragdoll");
    engine::SceneObject& arm = Make("Arm", &root);
    engine::SceneObject& hand = Make("Hand", &arm);
    engine::SceneObject& hidden = Make("Hidden", &root);
    // Markers are added to root, hand and then arm, so the expected order 1, 2, 3 can only come
    // from the hierarchy and not from the order of creation.
    Mark(root, 1);
    Mark(hand, 3);
    Marker& onArm = Mark(arm, 2);
    Mark(hidden, 4);
    hidden.SetActive(false);

    std::vector<engine::Ref<Marker>> cache;
    auto& found = TransformExtensions::CachedComponentsInChildren(root.GetTransform(), cache);
    // The returned reference is the caller's own vector, not a copy.
    EXPECT_EQ(&found, &cache);
    std::vector<int> ids;
    for (auto& m : cache) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    // Three changes a new search would notice: one more child, one shown again and one marker
    // destroyed. The filled cache must keep its three entries through all of them.
    Mark(Make("Late", &root), 5);
    hidden.SetActive(true);
    world.DestroyImmediate(onArm);
    TransformExtensions::CachedComponentsInChildren(root.GetTransform(), cache);
    ASSERT_EQ(cache.size(), 3u);
    // Entry 1 was the arm's marker. It keeps its slot, so a caller going through this cache has to
    // test each entry before using it.
    EXPECT_FALSE(cache[1]) << "a destroyed entry reads empty instead of dangling";
}

TEST_F(TransformExtensionsTest, GetComponentOrInParentClimbsToTheRoot) {
    engine::SceneObject& top = Make("Top");
    engine::SceneObject& mid = Make("Mid", &top);
    engine::SceneObject& leaf = Make("Leaf", &mid);
    Mark(top, 1);
    top.SetActive(false);  // inactive ancestors are looked at too

    // The climb passes two unmarked objects and stops at the first marker. Each marker added
    // below, nearer the leaf, then takes over: 1, then 2, then 3.
    EXPECT_EQ(TransformExtensions::GetComponentOrInParent<Marker>(&leaf.GetTransform())->id, 1);
    Mark(mid, 2);
    EXPECT_EQ(TransformExtensions::GetComponentOrInParent<Marker>(&leaf.GetTransform())->id, 2);
    Mark(leaf, 3);
    EXPECT_EQ(TransformExtensions::GetComponentOrInParent<Marker>(&leaf.GetTransform())->id, 3);
    EXPECT_EQ(TransformExtensions::GetComponentOrInParent<Other>(&leaf.GetTransform()), nullptr);
    // A null starting transform gives null, so callers may pass one.
    EXPECT_EQ(TransformExtensions::GetComponentOrInParent<Marker>(nullptr), nullptr);
}

// Parent { C1 (marked) { G (marked) }, C2, C3 (inactive, marked), C4 (marked twice) }
TEST_F(TransformExtensionsTest, FirstChildrenLookupsSkipInactiveChildrenAndGrandchildren) {
    engine::SceneObject& parent = Make("Parent");
    engine::SceneObject& c1 = Make("C1", &parent);
    // G sits one level too deep, so marker 10 must appear in neither list below.
    Mark(Make("G", &c1), 10);
    engine::SceneObject& c2 = Make("C2", &parent);
    engine::SceneObject& c3 = Make("C3", &parent);
    engine::SceneObject& c4 = Make("C4", &parent);
    Mark(c1, 1);
    Mark(c3, 3);
    Mark(c4, 4);
    // Only the first marker on a child counts, which is why 5 is missing from both lists.
    Mark(c4, 5);
    c3.SetActive(false);
    const engine::Transform& t = parent.GetTransform();

    // The flag says whether inactive children are included. C2 is active but has no marker, so it
    // adds no entry here, though it does appear among the transforms.
    EXPECT_EQ(Ids(TransformExtensions::GetComponentsInFirstChildrenOnly<Marker>(t, false)),
              (std::vector<int>{1, 4}));
    EXPECT_EQ(Ids(TransformExtensions::GetComponentsInFirstChildrenOnly<Marker>(t, true)),
              (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(TransformExtensions::GetFirstChildren(t, false),
              (std::vector<engine::Transform*>{&c1.GetTransform(), &c2.GetTransform(), &c4.GetTransform()}));
    EXPECT_EQ(TransformExtensions::GetFirstChildren(t, true),
              (std::vector<engine::Transform*>{&c1.GetTransform(), &c2.GetTransform(), &c3.GetTransform(),
                                               &c4.GetTransform()}));

    // Under an inactive parent no child is active in the hierarchy.
    parent.SetActive(false);
    EXPECT_TRUE(TransformExtensions::GetFirstChildren(t, false).empty());
    EXPECT_TRUE(TransformExtensions::GetComponentsInFirstChildrenOnly<Marker>(t, false).empty());
    // Including inactive children ignores the parent's state as well, so all four are back.
    EXPECT_EQ(TransformExtensions::GetFirstChildren(t, true).size(), 4u);
}

TEST_F(TransformExtensionsTest, FirstChildrenOfAUiElementAreRectTransforms) {
    engine::SceneObject& column = Make("Column");
    auto& rect = column.AddComponent<engine::RectTransform>();
    engine::SceneObject& shown = Make("Shown", &column);
    engine::SceneObject& hidden = Make("Hidden", &column);
    Make("Plain", &column);  // no rect transform: skipped
    auto& shownRect = shown.AddComponent<engine::RectTransform>();
    auto& hiddenRect = hidden.AddComponent<engine::RectTransform>();
    hidden.SetActive(false);

    // The argument's type decides what is listed: given a rect transform, the call returns the
    // children's rect transforms. Plain has none and is left out even when inactive children are
    // included.
    EXPECT_EQ(TransformExtensions::GetFirstChildren(rect, false),
              (std::vector<engine::RectTransform*>{&shownRect}));
    EXPECT_EQ(TransformExtensions::GetFirstChildren(rect, true),
              (std::vector<engine::RectTransform*>{&shownRect, &hiddenRect}));
}

TEST_F(TransformExtensionsTest, ResetClearsLocalOrWorldPlacementAndSetsUnitLocalScale) {
    // The parent is moved, turned and scaled so that local and world placement give different
    // answers; under an untouched parent the two cases would look the same.
    engine::SceneObject& parent = Make("Parent");
    parent.GetTransform().SetPosition({5, 1, -2});
    parent.GetTransform().SetRotation(engine::math::Euler(0, 90, 0));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    engine::SceneObject& child = Make("Child", &parent);
    engine::Transform& t = child.GetTransform();

    struct Case {
        bool local;
        engine::Vec3 worldPosition;
        engine::Quat worldRotation;
    };
    const Case cases[] = {
        {true, {5, 1, -2}, engine::math::Euler(0, 90, 0)},  // sits exactly on its parent
        {false, {0, 0, 0}, engine::math::Identity()},
    };
    for (const Case& c : cases) {
        // The child is displaced again for each case, otherwise the second would start from what
        // the first had already reset.
        t.SetLocalPosition({1, 2, 3});
        t.SetLocalRotation(engine::math::Euler(10, 20, 30));
        t.SetLocalScale({3, 4, 5});
        TransformExtensions::Reset(t, c.local);
        // A local reset puts the child at its parent's (5, 1, -2) with the parent's quarter turn.
        // A world reset puts it at the origin, unturned, whatever the parent's placement.
        EXPECT_LT(glm::distance(t.Position(), c.worldPosition), 1e-5f) << "local " << c.local;
        EXPECT_LT(engine::math::Angle(t.Rotation(), c.worldRotation), 1e-2f) << "local " << c.local;
        EXPECT_EQ(t.LocalScale(), engine::Vec3(1)) << "local " << c.local;
        // Only the local scale is set to 1, in both modes, so the parent's 2 still shows: 2 * 1 =
        // 2.
        EXPECT_LT(glm::distance(t.LossyScale(), engine::Vec3(2)), 1e-5f) << "the parent's scale stays";
    }
}

}  // namespace
}  // namespace game
