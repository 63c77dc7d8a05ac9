/*
 * Runs the canvas scaler components inside a real World and checks what they write to a
 * CanvasScaler and what they log when something is missing. The fixture supplies an asset that
 * maps screen classes to match values and an object named Canvas; tests attach components to it,
 * tick past the delay and read the scaler back. The screen size is static state that outlives a
 * test, so the fixture sets it both before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasScaler.h"
#include "game/camera/CanvasScalerAdapter.h"
#include "game/camera/CanvasScalerDataVariable.h"
#include "game/camera/CanvasScalerScreenSetter.h"

using namespace engine;
using namespace game;

namespace {

struct CanvasScalerAdapterTest : ::testing::Test {
    World world;
    LogCapture logs;
    CanvasScalerDataVariable& match = world.CreateAsset<CanvasScalerDataVariable>("CanvasMatch", [](auto& d) {
        d.value = {{CanvasScalerType::IPHONE_5x5, 0.3f}, {CanvasScalerType::IPHONE_6x5, 1}, {CanvasScalerType::IPAD, 0}};
    });
    SceneObject& canvas = world.CreateObject("Canvas");

    CanvasScalerAdapterTest() { Screen::SetSize(1080, 1920); }
    ~CanvasScalerAdapterTest() override { Screen::SetSize(1080, 1920); }

    CanvasScaler& AddScaler() {
        return canvas.AddComponent<CanvasScaler>([](CanvasScaler& s) {
            s.uiScaleMode = CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE;
            s.matchWidthOrHeight = 0.5f;
        });
    }
    CanvasScalerAdapter& AddAdapter() {
        return canvas.AddComponent<CanvasScalerAdapter>([this](CanvasScalerAdapter& a) { a.data = &match; });
    }
};

TEST_F(CanvasScalerAdapterTest, SetsTheMatchingOfTheCurrentClassAfterAFifthOfASecondOfRealTime) {
    CanvasScaler& scaler = AddScaler();
    AddAdapter();
    world.GetTime().SetTimeScale(0);  // real time counts, even with the game stopped
    // 0.1 + 0.075 s is still short of the 0.2 s delay, so the scaler keeps its 0.5. The next tick
    // brings the total to 0.225 s, and 1920 / 1080, about 1.78, selects the IPHONE_5x5 value 0.3.
    world.Tick(0.1f);
    world.Tick(0.075f);
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.5f);
    world.Tick(0.05f);
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.3f);
}

TEST_F(CanvasScalerAdapterTest, UpdateValuesReadsTheScreenAnew) {
    CanvasScaler& scaler = AddScaler();
    CanvasScalerAdapter& adapter = AddAdapter();
    world.Tick(0.25f);
    // 2436 / 1125 is about 2.17, which selects the IPHONE_6x5 value 1. The direct call acts at
    // once, with no second delay.
    Screen::SetSize(1125, 2436);
    adapter.UpdateValues();
    EXPECT_EQ(scaler.matchWidthOrHeight, 1);
}

TEST_F(CanvasScalerAdapterTest, MissingScalerOrEntryIsReportedWhenTheUpdateRuns) {
    AddAdapter();
    world.Tick(0.25f);
    EXPECT_TRUE(logs.Contains("No canvas scaler found on Canvas."));

    match.value.erase(CanvasScalerType::IPHONE_5x5);
    SceneObject& hud = world.CreateObject("Hud");
    CanvasScaler& scaler = hud.AddComponent<CanvasScaler>();
    hud.AddComponent<CanvasScalerAdapter>([this](CanvasScalerAdapter& a) { a.data = &match; });
    world.Tick(0.25f);
    world.Tick(0.01f);
    EXPECT_TRUE(logs.Contains("No value for the current screen in CanvasMatch."));
    EXPECT_EQ(scaler.matchWidthOrHeight, 0);
}

TEST_F(CanvasScalerAdapterTest, DestroyedBeforeTheDelayItNeverRuns) {
    CanvasScaler& scaler = AddScaler();
    CanvasScalerAdapter& adapter = AddAdapter();
    world.Tick(0.1f);
    world.DestroyImmediate(adapter);
    // The pending delay is held by the world's tween service, so destroying the adapter has to
    // cancel it there too.
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
    world.Tick(0.25f);
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.5f);
}

TEST_F(CanvasScalerAdapterTest, ScreenSetterMakesTheScreenTheReferenceResolution) {
    Screen::SetSize(1125, 2436);
    CanvasScaler& scaler = AddScaler();
    canvas.AddComponent<CanvasScalerScreenSetter>();
    world.Tick(0.02f);
    EXPECT_EQ(scaler.referenceResolution, Vec2(1125, 2436));
    // With the screen equal to the reference, the width and height ratios are both 1, so every
    // blend between them must also give 1.
    for (float m : {0.f, 0.5f, 1.f}) {
        scaler.matchWidthOrHeight = m;
        EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({1125, 2436}), 1) << "match " << m;
    }
}

TEST_F(CanvasScalerAdapterTest, ScreenSetterWithoutAScalerIsReported) {
    canvas.AddComponent<CanvasScalerScreenSetter>();
    world.Tick(0.02f);
    EXPECT_TRUE(logs.Contains("No canvas scaler found on Canvas."));
}

}  // namespace
