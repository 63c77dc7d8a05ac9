/*
 * Checks that CameraScalerAdapter eases a virtual camera's field of view and follow offset to the
 * entry that its data asset holds for the current screen class. The screen size selects the class,
 * so a test changes the size and then either creates a camera, whose adapter applies the values
 * when it starts, or calls UpdateValues. The eases take 0.15 s of game time, and ticks advance
 * them.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/tween/Ease.h"
#include "game/camera/CameraScalerAdapter.h"
#include "game/camera/CameraScalerDataVariable.h"

using namespace engine;
using namespace game;

namespace {

// Differs from the 6x5 and tablet offsets below, so an offset still equal to it there means that
// the adapter left it alone.
const Vec3 kStartOffset{0, 4, -8};

struct CameraScalerAdapterTest : ::testing::Test {
    World world;
    LogCapture logs;
    CameraScalerDataVariable& data = world.CreateAsset<CameraScalerDataVariable>("RunCameraScaler", [](auto& d) {
        // Each class has its own field of view and offset, so the values a camera ends on tell
        // which entry was read.
        d.value[CanvasScalerType::IPHONE_5x5] = {true, true, 60, {0, 4, -8}};
        d.value[CanvasScalerType::IPHONE_6x5] = {true, true, 70, {0, 6, -10}};
        d.value[CanvasScalerType::IPAD] = {true, true, 50, {0, 3, -6}};
    });

    // This size selects the IPHONE_6x5 entry. Screen size is static state that outlives the
    // fixture, so the destructor sets it again for the tests that follow.
    CameraScalerAdapterTest() { Screen::SetSize(1125, 2436); }
    ~CameraScalerAdapterTest() override { Screen::SetSize(1080, 1920); }

    VirtualCamera& MakeVCam(bool withBody, const char* name = "RunCam") {
        SceneObject& o = world.CreateObject(name);
        VirtualCamera& v = o.AddComponent<VirtualCamera>([&](VirtualCamera& c) {
            c.lens.fieldOfView = 60;
            if (withBody) c.AddFollowOffsetStage().followOffset = kStartOffset;
        });
        o.AddComponent<CameraScalerAdapter>([this](CameraScalerAdapter& a) { a.data = &data; });
        return v;
    }
    static Vec3 Offset(VirtualCamera& v) { return v.GetFollowOffsetStage()->followOffset; }
};

TEST_F(CameraScalerAdapterTest, EasesToTheCurrentClassValuesBeforeTheFirstFrame) {
    VirtualCamera& v = MakeVCam(true);
    // A tick longer than the 0.15 s ease both starts and finishes it, and the end values must be
    // hit exactly, not just approached.
    world.Tick(0.2f);
    EXPECT_EQ(v.lens.fieldOfView, 70);
    EXPECT_EQ(Offset(v), Vec3(0, 6, -10));
}

TEST_F(CameraScalerAdapterTest, UpdateValuesEasesInCircOverScaledTime) {
    VirtualCamera& v = MakeVCam(true);
    world.Tick(0.2f);
    Screen::SetSize(1536, 2048);  // rotated onto a tablet
    v.Owner().GetComponent<CameraScalerAdapter>()->UpdateValues();
    world.GetTime().SetTimeScale(0.5f);
    world.Tick(0.15f);  // half of the 0.15 s in game time
    // InCirc at one half is 1 - sqrt(1 - 0.25), about 0.134, so the field of view should be near
    // 67.3 and the offset's y near 5.6. A linear ease would give 60 and 4.5.
    const float eased = ease::Evaluate(Ease::InCirc, 0.5f);
    EXPECT_NEAR(v.lens.fieldOfView, 70 + (50 - 70) * eased, 1e-3f);
    EXPECT_NEAR(Offset(v).y, 6 + (3 - 6) * eased, 1e-4f);
    // Adds 0.08 s of game time to the 0.075 s already spent, which passes 0.15 s.
    world.Tick(0.16f);
    EXPECT_EQ(v.lens.fieldOfView, 50);
    EXPECT_EQ(Offset(v), Vec3(0, 3, -6));
}

TEST_F(CameraScalerAdapterTest, FlagsChooseWhatIsSet) {
    struct Case {
        bool useFov, usePosition;
        float fov;
        Vec3 offset;
    };
    const Case cases[] = {
        {true, false, 70, kStartOffset},
        {false, true, 60, {0, 6, -10}},
        {false, false, 60, kStartOffset},
    };
    // The flags are edited in the shared asset, and each row makes a new camera because the
    // adapter reads them when it starts. The camera is destroyed at the end of the row so that the
    // next one begins alone.
    for (const Case& c : cases) {
        data.value[CanvasScalerType::IPHONE_6x5].useFov = c.useFov;
        data.value[CanvasScalerType::IPHONE_6x5].usePosition = c.usePosition;
        VirtualCamera& v = MakeVCam(true);
        world.Tick(0.2f);
        EXPECT_EQ(v.lens.fieldOfView, c.fov) << c.useFov << c.usePosition;
        EXPECT_EQ(Offset(v), c.offset) << c.useFov << c.usePosition;
        world.DestroyImmediate(v.Owner());
    }
}

TEST_F(CameraScalerAdapterTest, ContentErrorsStopTheAdapterWithAMessage) {
    data.value.erase(CanvasScalerType::IPHONE_6x5);
    VirtualCamera& missing = MakeVCam(true, "NoEntry");
    world.Tick(0.2f);
    EXPECT_TRUE(logs.Contains("No value for the current screen in RunCameraScaler."));
    EXPECT_EQ(missing.lens.fieldOfView, 60);

    // The tablet entry still exists, so the lookup now succeeds and the missing body stage is what
    // stops the adapter.
    Screen::SetSize(1536, 2048);
    VirtualCamera& bodiless = MakeVCam(false, "NoBody");
    world.Tick(0.2f);
    EXPECT_TRUE(logs.Contains("No follow offset stage on NoBody."));
    EXPECT_EQ(bodiless.lens.fieldOfView, 50) << "the field of view was set before the offset failed";

    SceneObject& bare = world.CreateObject("NoCamera");
    bare.AddComponent<CameraScalerAdapter>([this](CameraScalerAdapter& a) { a.data = &data; });
    world.Tick(0.2f);
    EXPECT_TRUE(logs.Contains("No virtual camera found on NoCamera."));
}

TEST_F(CameraScalerAdapterTest, ARepeatedUpdateReplacesTheRunningTweens) {
    VirtualCamera& v = MakeVCam(true);
    // Stops a third of the way into the first ease, while it is still heading for 70.
    world.Tick(0.05f);
    auto& adapter = *v.Owner().GetComponent<CameraScalerAdapter>();
    Screen::SetSize(1536, 2048);
    adapter.UpdateValues();
    world.Tick(0.2f);
    // A second long tick gives any tween left over from the first ease another chance to write its
    // own values before the check.
    world.Tick(0.2f);
    EXPECT_EQ(v.lens.fieldOfView, 50) << "the first tween no longer pulls toward 70";
    EXPECT_EQ(Offset(v), Vec3(0, 3, -6));
}

}  // namespace
