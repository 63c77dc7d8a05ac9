/*
 * Nests a button in a scaled panel under an overlay canvas and checks its rectangle in screen
 * pixels, first from the conversion function and then as published by the controller. The
 * constructor fixes the screen size and the layout and runs a frame, so the tests start from known
 * world positions. The expected rectangles give the lower corner, then the size.
 */
#include "game/ui/UIRectSizeController.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/RectVariable.h"
#include "game/ui/UIRectExtensions.h"

namespace game {
namespace {

// An overlay canvas over a 1080 x 1920 screen: its world space is screen pixels.
struct UIRectTest : ::testing::Test {
    engine::World world;
    engine::SceneObject& canvasObject = world.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
    engine::SceneObject& panel = world.CreateObject("Panel", &canvasObject.GetTransform());
    engine::RectTransform& panelRect = panel.AddComponent<engine::RectTransform>();
    engine::SceneObject& button = world.CreateObject("Button", &panel.GetTransform());
    engine::RectTransform& buttonRect = button.AddComponent<engine::RectTransform>();

    UIRectTest() {
        engine::Screen::SetSize(1080, 1920);
        panelRect.SetSizeDelta({400, 200});
        panel.GetTransform().SetLocalScale({2, 2, 1});
        buttonRect.SetSizeDelta({100, 50});
        buttonRect.SetAnchoredPosition({50, -25});
        world.Tick(0.02f);
    }
};

TEST_F(UIRectTest, ToScreenSpaceCentresTheScaledSizeOnTheWorldPosition) {
    // The canvas centre is (540, 960); the panel sits there at scale 2, so the button's
    // centre is 2 x (50, -25) away from it and its size doubled.
    EXPECT_EQ(UIRectExtensions::ToScreenSpace(panelRect), (engine::Rect{140, 760, 800, 400}));
    // The button's centre is (540 + 100, 960 - 50) = (640, 910). Taking off half of 200 x 100
    // gives the corner (540, 860).
    EXPECT_EQ(UIRectExtensions::ToScreenSpace(buttonRect), (engine::Rect{540, 860, 200, 100}));
}

TEST_F(UIRectTest, TheControllerPublishesTheRectangleAtEveryEnabling) {
    RectVariable& rect = world.CreateAsset<RectVariable>("ButtonRect");
    int told = 0;
    // Registered before the controller is added, so that the publication made on adding it is
    // counted as well.
    rect.AddOnChangeCallback(this, [&] { ++told; });
    button.AddComponent<UIRectSizeController>([&](UIRectSizeController& c) { c.rectVariable = &rect; });
    EXPECT_EQ(rect.Value(), (engine::Rect{540, 860, 200, 100}));
    button.SetActive(false);
    // Moved while inactive: the new rectangle, centred on (540, 960), comes out only with the next
    // enabling. That makes two notifications in all.
    buttonRect.SetAnchoredPosition({0, 0});
    button.SetActive(true);
    EXPECT_EQ(rect.Value(), (engine::Rect{440, 910, 200, 100}));
    EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace game
