/*
 * Drives one Toggle by injected touches and by direct setter calls, then checks its stored value,
 * the checkmark's enabled state and the values its listener was told. The fixture builds a toggle
 * that starts on, and its listener appends to `changes`, so a test reads that vector as the
 * history of notifications.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {

struct ToggleTest : ::testing::Test, UiTestScene {
    std::vector<bool> changes;
    Image* checkmark = nullptr;
    // Must stay below `changes` and `checkmark`: members initialize in declaration order, and
    // Make() writes `checkmark` while this one is being built.
    Toggle& toggle = Make();

    Toggle& Make() {
        world.System<EventSystem>();
        SceneObject& o = Box("toggle", {0, 0}, {100, 100});
        checkmark = &Box("check", {10, 10}, {90, 90}, &o).AddComponent<Image>();
        checkmark->raycastTarget = false;
        Toggle& t = o.AddComponent<Toggle>([&](Toggle& t) {
            t.graphic = Ref<Graphic>(checkmark);
            t.SetIsOnWithoutNotify(true);
        });
        t.onValueChanged.AddPersistentListener([this](bool on) { changes.push_back(on); });
        return t;
    }
    void Tap() {
        // The point lies inside the 100 x 100 box. Press and release each get a tick of their own,
        // so they arrive in separate frames.
        Input().InjectTouchDown(0, {50, 50});
        world.Tick(0.02f);
        Input().InjectTouchUp(0, {50, 50});
        world.Tick(0.02f);
    }
};

TEST_F(ToggleTest, AClickFlipsItAndTellsTheNewValue) {
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(checkmark->Enabled());
    Tap();
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(checkmark->Enabled()) << "the checkmark shows the value";
    Tap();
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, SettingTellsOnlyRealChanges) {
    toggle.SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    toggle.SetIsOn(false);
    // Turns it back on silently, so `changes` keeps just the false from the line before.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST_F(ToggleTest, AListenerThatSetsTheToggleAgainSeesItsOwnValueStored) {
    // A listener that forces the toggle back on: the inner change is told first, and the
    // toggle ends where the last write put it.
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener(this, [&](bool on) {
        seen.push_back(toggle.IsOn());
        if (!on) toggle.SetIsOn(true);
    });
    // The fixture's listener records false first, then this one sets true, which records true
    // inside the outer call. In the opposite listener order `changes` would read true, false.
    toggle.SetIsOn(false);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresClicks) {
    toggle.interactable = false;
    Tap();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
