/*
 * Ticks a small world to check how a camera brain picks one virtual camera and carries the real
 * camera over to it. The fixture puts the real camera and the brain on one object and spaces the
 * virtual cameras along X, so the progress of a blend can be read as a single coordinate. A test
 * changes a priority or switches a camera off, ticks, and compares X with what the blend's style
 * and elapsed time give.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Times in these tests are whole numbers of frames: 0.5 s is five ticks.
constexpr float kFrame = 0.1f;

// A real camera with a brain and virtual cameras placed along X.
struct CameraBrainTest : ::testing::Test {
    World world;
    // Members are initialised in the order they are declared, so the world must stand above the
    // object made in it, and the object above its components.
    SceneObject& real = world.CreateObject("Main Camera");
    Camera& camera = real.AddComponent<Camera>();
    CameraBrain& brain = real.AddComponent<CameraBrain>();

    VirtualCamera& MakeVCam(const char* name, float x, int priority, float fov = 60) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition({x, 0, 0});
        return o.AddComponent<VirtualCamera>([&](VirtualCamera& v) {
            v.priority = priority;
            v.lens.fieldOfView = fov;
        });
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the repeated additions: if nine ticks sum to just
        // under 0.9, the loop still stops there and does not run a tenth.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Tick(kFrame);
    }
    float X() const { return real.GetTransform().Position().x; }
};

TEST_F(CameraBrainTest, BlendsToANewlyPrioritisedCameraInTheSetTime) {
    VirtualCamera& a = MakeVCam("A", 0, 10, 60);
    VirtualCamera& b = MakeVCam("B", 10, 5, 40);
    world.Tick(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
    EXPECT_FALSE(brain.IsBlending()) << "the first camera is cut to";
    EXPECT_FLOAT_EQ(X(), 0);

    b.priority = 20;
    world.Tick(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b) << "active at once, while the picture blends";
    EXPECT_TRUE(brain.IsBlending());
    // The tick above already spent 0.1 s of the blend, so these nine make 1.0 s: X is midway
    // between 0 and 10, the field of view midway between 60 and 40.
    Run(0.9f);  // halfway through the default 2 s
    EXPECT_NEAR(X(), 5, 1e-3f) << "ease in-out is symmetric";
    EXPECT_NEAR(camera.fieldOfView, 50, 1e-3f);
    EXPECT_LT(X(), 5.5f);
    // Now at 1.9 s, one frame short of the end; the tick after it reaches 2.0 s and must leave
    // exactly B's values.
    Run(0.9f);
    EXPECT_TRUE(brain.IsBlending());
    Run(0.1f);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 40);
}

TEST_F(CameraBrainTest, TiesGoToTheMostRecentlyEnabledOrPrioritised) {
    VirtualCamera& a = MakeVCam("A", 0, 1);
    VirtualCamera& b = MakeVCam("B", 10, 1);
    world.Tick(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b) << "enabled last";

    a.priority = 0;
    world.Tick(kFrame);
    a.priority = 1;  // written back to the same value as B's: now the newest
    world.Tick(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);

    // Switching off and on with no tick between is enough to make B the newest again.
    b.SetEnabled(false);
    b.SetEnabled(true);
    world.Tick(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);

    b.Owner().SetActive(false);
    world.Tick(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a) << "a camera on an inactive object is not live";
}

TEST_F(CameraBrainTest, CustomBlendsOverrideTheDefaultByPair) {
    VirtualCamera& a = MakeVCam("A", 0, 10);
    VirtualCamera& b = MakeVCam("B", 10, 5);
    VirtualCamera& c = MakeVCam("C", 20, 1);
    // An empty first reference matches any camera, so the second entry covers blends into C from B
    // as well. Pairs have a direction: A to B is listed, while B to A is not and falls back to the
    // default.
    brain.customBlends = {
        {Ref<VirtualCamera>(&a), Ref<VirtualCamera>(&b), {CameraBlend::Style::CUT, 0}},
        {Ref<VirtualCamera>(), Ref<VirtualCamera>(&c), {CameraBlend::Style::LINEAR, 0.5f}},
    };
    EXPECT_EQ(brain.BlendBetween(&a, &b).style, CameraBlend::Style::CUT);
    EXPECT_EQ(brain.BlendBetween(&b, &c).style, CameraBlend::Style::LINEAR);
    EXPECT_EQ(brain.BlendBetween(&b, &a).style, CameraBlend::Style::EASE_IN_OUT);
    EXPECT_FLOAT_EQ(brain.BlendBetween(&b, &a).time, 2);

    world.Tick(kFrame);
    b.priority = 20;
    world.Tick(kFrame);
    EXPECT_FALSE(brain.IsBlending());
    EXPECT_FLOAT_EQ(X(), 10);

    c.priority = 30;
    Run(0.3f);
    EXPECT_TRUE(brain.IsBlending());
    // B sits at 10 and C at 20, so 0.3 / 0.5 = 0.6 of the way is 10 + 0.6 * 10 = 16.
    EXPECT_NEAR(X(), 16, 1e-3f) << "linear, 0.3 of 0.5 s";
    Run(0.2f);
    EXPECT_FALSE(brain.IsBlending());
}

TEST_F(CameraBrainTest, BlendTimeIsScaledUnlessTheBrainIgnoresTheTimeScale) {
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "real time" : "scaled time");
        // A fresh world for each case, so that neither the stopped time nor the live camera
        // carries over.
        World w;
        SceneObject& r = w.CreateObject("Main Camera");
        auto& br = r.AddComponent<CameraBrain>([&](CameraBrain& x) { x.ignoreTimeScale = ignore; });
        auto make = [&](float x, int p) {
            SceneObject& o = w.CreateObject("v");
            o.GetTransform().SetPosition({x, 0, 0});
            return &o.AddComponent<VirtualCamera>([&](VirtualCamera& v) { v.priority = p; });
        };
        make(0, 10);
        VirtualCamera* b = make(10, 1);
        w.Tick(kFrame);
        w.GetTime().SetTimeScale(0);
        b->priority = 20;
        // These 25 ticks are 2.5 s of real time, more than the 2 s blend, but no scaled time at
        // all: one brain arrives at 10, the other stays at the start of its blend.
        for (int i = 0; i < 25; ++i) w.Tick(kFrame);
        EXPECT_EQ(br.IsBlending(), !ignore);
        EXPECT_FLOAT_EQ(r.GetTransform().Position().x, ignore ? 10.0f : 0.0f);
    }
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromThePictureOnScreen) {
    MakeVCam("A", 0, 10);
    VirtualCamera& b = MakeVCam("B", 10, 5);
    VirtualCamera& c = MakeVCam("C", -10, 1);
    brain.defaultBlend = {CameraBlend::Style::LINEAR, 1};
    world.Tick(kFrame);
    b.priority = 20;
    Run(0.5f);
    float mid = X();
    EXPECT_NEAR(mid, 5, 1e-3f);
    c.priority = 30;
    world.Tick(kFrame);
    // The new blend starts at 5, not at a camera: one frame of a 1 s blend towards -10 gives 5 -
    // 15 * 0.1 = 3.5.
    EXPECT_NEAR(X(), mid + (-10 - mid) * 0.1f, 1e-3f) << "no jump back to A or B";
    Run(1.0f);
    EXPECT_FLOAT_EQ(X(), -10);
}

TEST_F(CameraBrainTest, NothingLiveLeavesTheCameraWhereItWas) {
    VirtualCamera& a = MakeVCam("A", 3, 10);
    world.Tick(kFrame);
    EXPECT_FLOAT_EQ(X(), 3);
    a.SetEnabled(false);
    world.Tick(kFrame);
    EXPECT_EQ(brain.ActiveVirtualCamera(), nullptr);
    // The real camera keeps the last pose it was given; losing the live camera does not reset it.
    EXPECT_FLOAT_EQ(X(), 3);
}

}  // namespace
