/*
 * Checks the helpers that walk an object's subtree or its ancestors, on one small hierarchy built
 * afresh for each test. The fixture creates six objects through its world and then switches A1
 * off, so each walk has an inactive branch to cross. Visits are recorded by name, which makes
 * their order visible, while layers, tags and paths are read back from the objects.
 */
#include "game/util/SceneObjectExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

namespace game {
namespace {

// Root { A { A1 (inactive) { A1a }, A2 }, B }
class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    engine::SceneObject& Make(const char* name, engine::SceneObject* parent) {
        return world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }

    engine::World world;
    // Members are initialised in the order they are declared, so the world has to come before the
    // objects and each parent before its children. The list of all objects comes last because it
    // takes their addresses.
    engine::SceneObject& root = Make("Root", nullptr);
    engine::SceneObject& a = Make("A", &root);
    engine::SceneObject& a1 = Make("A1", &a);
    engine::SceneObject& a1a = Make("A1a", &a1);
    engine::SceneObject& a2 = Make("A2", &a);
    engine::SceneObject& b = Make("B", &root);
    std::vector<engine::SceneObject*> all{&root, &a, &a1, &a1a, &a2, &b};

    void SetUp() override { a1.SetActive(false); }
};

TEST_F(SceneObjectExtensionsTest, ApplyOnChildrenRecursivelyVisitsDepthFirstInactiveIncluded) {
    std::vector<std::string> visited;
    SceneObjectExtensions::ApplyOnChildrenRecursively(
        &root, [&](engine::SceneObject& o) { visited.push_back(o.Name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"Root", "A", "A1", "A1a", "A2", "B"}));

    visited.clear();
    // The walk starts with the object it is given, even when that object is itself inactive.
    SceneObjectExtensions::ApplyOnChildrenRecursively(
        &a1, [&](engine::SceneObject& o) { visited.push_back(o.Name()); });
    EXPECT_EQ(visited, (std::vector<std::string>{"A1", "A1a"}));

    // With no root the callback must not run at all. The next call has a root but an empty
    // callback, which must be passed over without being invoked.
    SceneObjectExtensions::ApplyOnChildrenRecursively(nullptr, [&](engine::SceneObject&) { ADD_FAILURE(); });
    SceneObjectExtensions::ApplyOnChildrenRecursively(&root, {});
}

TEST_F(SceneObjectExtensionsTest, LayerAndTagReachEveryDescendant) {
    SceneObjectExtensions::ChangeLayerRecursively(root, 9);
    SceneObjectExtensions::ChangeTagRecursively(root, "Player");
    for (engine::SceneObject* o : all) {
        EXPECT_EQ(o->Layer(), 9) << o->Name();
        EXPECT_EQ(o->Tag(), "Player") << o->Name();
    }
    // Only A's subtree changes: its parent and its sibling B keep the earlier tag.
    SceneObjectExtensions::ChangeTagRecursively(a, "Food");
    EXPECT_EQ(root.Tag(), "Player");
    EXPECT_EQ(b.Tag(), "Player");
    EXPECT_EQ(a1a.Tag(), "Food");
}

TEST_F(SceneObjectExtensionsTest, GetSceneFullPathNamesEveryAncestor) {
    EXPECT_EQ(SceneObjectExtensions::GetSceneFullPath(root), "/Root");
    EXPECT_EQ(SceneObjectExtensions::GetSceneFullPath(a2), "/Root/A/A2");
    // The path goes through the inactive A1 like any other ancestor, and it begins with a slash.
    EXPECT_EQ(SceneObjectExtensions::GetSceneFullPath(a1a), "/Root/A/A1/A1a");
}

}  // namespace
}  // namespace game
