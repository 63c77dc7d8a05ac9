#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {

struct UiSceneTest : ::testing::Test, UiTestScene {
    // The names of the canvas's graphics' objects, back to front.
    std::vector<std::string> Drawn() {
        std::vector<Graphic*> graphics;
        world.System<UiScene>().CollectGraphics(*canvas, graphics);
        std::vector<std::string> names;
        for (Graphic* g : graphics) names.push_back(g->Owner().Name());
        return names;
    }
};

// A canvas's graphics are gathered once and kept; each case changes the tree after they
// were gathered, and the list must show the change (a kept list that missed it would draw a
// hidden button, miss a new one, or hand out a destroyed one).
struct GatherCase {
    const char* name;
    void (*change)(UiSceneTest& t, SceneObject& panel, SceneObject& a, SceneObject& b);
    std::vector<std::string> drawn;
};

TEST_F(UiSceneTest, TheGraphicsOfACanvasFollowChangesToItsTree) {
    const GatherCase cases[] = {
        {"nothing changed", [](auto&, auto&, auto&, auto&) {}, {"panel", "a", "b"}},
        {"an image is added", [](UiSceneTest& t, SceneObject& panel, auto&, auto&) { t.Box("c", {0, 0}, {5, 5}, &panel); },
         {"panel", "a", "b", "c"}},
        {"an object is hidden", [](auto&, auto&, SceneObject& a, auto&) { a.SetActive(false); }, {"panel", "b"}},
        {"an image is disabled", [](auto&, auto&, SceneObject& a, auto&) { a.GetComponent<Image>()->SetEnabled(false); },
         {"panel", "b"}},
        {"the parent is hidden", [](auto&, SceneObject& panel, auto&, auto&) { panel.SetActive(false); }, {}},
        {"an image is enabled while hidden, then shown",
         [](UiSceneTest& t, auto&, SceneObject& a, auto&) {
             a.GetComponent<Image>()->SetEnabled(false);
             a.SetActive(false);
             t.Drawn();
             a.GetComponent<Image>()->SetEnabled(true);
             t.Drawn();
             a.SetActive(true);
         },
         {"panel", "a", "b"}},
        {"an object is destroyed", [](UiSceneTest& t, auto&, SceneObject& a, auto&) { t.world.DestroyImmediate(a); },
         {"panel", "b"}},
        {"an object is moved off the canvas",
         [](auto&, auto&, auto&, SceneObject& b) { b.GetTransform().SetParent(nullptr); }, {"panel", "a"}},
        {"siblings change places", [](auto&, auto&, SceneObject& a, auto&) { a.GetTransform().SetAsLastSibling(); },
         {"panel", "b", "a"}},
    };
    for (const GatherCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& panel = Box("panel", {0, 0}, {100, 100});
        SceneObject& a = Box("a", {0, 0}, {10, 10}, &panel);
        SceneObject& b = Box("b", {20, 0}, {30, 10}, &panel);
        ASSERT_EQ(Drawn(), (std::vector<std::string>{"panel", "a", "b"}));
        c.change(*this, panel, a, b);
        EXPECT_EQ(Drawn(), c.drawn);
        if (b.GetTransform().Parent() == nullptr) world.DestroyImmediate(b);
        world.DestroyImmediate(panel);
    }
}

}  // namespace
