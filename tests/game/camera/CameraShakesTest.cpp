/*
 * Checks the three kinds of effect CameraShakes plays on the live virtual camera: shakes that move
 * its place, punches that change its field of view, and noise whose gain is switched on and off.
 * Shakes and punches are tweens on scaled time that return to a remembered rest value, while the
 * timed noise stop counts real time. A test calls MakeVCam first, because the effects act on the
 * camera the brain has made live, then starts effects and advances the world in fixed frames with
 * Run. Place and Fov read back what the tweens wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "game/camera/CameraShakes.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kFrame = 0.025f;  // 4 frames per shake step
constexpr float kNear = 1e-4f;

// A real camera with the shakes and one tilted virtual camera that is live. With a body
// stage the shakes move its follow offset, without one its world position.
struct CameraShakesTest : ::testing::Test {
    World world;
    SceneObject& real = world.CreateObject("Main Camera");
    CameraShakes* shakes = nullptr;
    SceneObject& target = world.CreateObject("Player");
    VirtualCamera* vCam = nullptr;

    CameraShakesTest() {
        real.AddComponent<Camera>();
        real.AddComponent<CameraBrain>();
        shakes = &real.AddComponent<CameraShakes>();
        target.GetTransform().SetPosition({0, 0, 50});
    }
    // `withBody`: a follow-offset stage that follows the target rigidly.
    void MakeVCam(bool withBody) {
        SceneObject& o = world.CreateObject(withBody ? "Follow" : "Fixed");
        o.GetTransform().SetPosition({3, 4, 5});
        // The tilt makes the camera's up and right differ from the world axes, so a shake along
        // world up would miss the expected points.
        o.GetTransform().SetEulerAngles({20, 30, 0});
        vCam = &o.AddComponent<VirtualCamera>([&](VirtualCamera& v) {
            v.lens.fieldOfView = 60;
            // Noise starts silent, so a gain other than 0 can come only from BeginPerlin.
            v.AddNoiseStage().amplitudeGain = 0;
            if (withBody) {
                FollowOffsetStage& body = v.AddFollowOffsetStage();
                body.followOffset = {0, 2, -6};
                // Without damping, and with the offset kept in world axes, the stage adds no lag
                // or turning of its own to the movement.
                body.damping = {0, 0, 0};
                body.bindingMode = FollowOffsetStage::BindingMode::WORLD_SPACE;
                v.follow = target;
            }
        });
        world.Tick(kFrame);  // Start, and the brain picks the camera
        ASSERT_EQ(shakes->currentVCam(), vCam);
    }
    // Reads whichever value the shakes move for this camera, so one test body serves both kinds.
    Vec3 Place() const {
        if (FollowOffsetStage* body = vCam->GetFollowOffsetStage()) return body->followOffset;
        return vCam->GetTransform().Position();
    }
    float Fov() const { return vCam->lens.fieldOfView; }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. 0.1 / 0.025 may come out just under 4 in
        // floating point, and plain truncation would then run 3 frames.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    static void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, kNear) << what;
        EXPECT_NEAR(actual.y, expected.y, kNear) << what;
        EXPECT_NEAR(actual.z, expected.z, kNear) << what;
    }
};

// `swings` counts the steps away from rest, and one more step leads back. ShakeVertical with 2
// swings goes to +0.3, to -0.3 and to rest, 0.3 s in all, while the long shakes with 4 take 0.5 s.
struct ShakeCase {
    const char* name;
    void (CameraShakes::*shake)();
    bool vertical;
    float amplitude;
    int swings;
};
const ShakeCase kShakes[] = {
    {"SmallShakeVertical", &CameraShakes::SmallShakeVertical, true, 0.1f, 2},
    {"ShakeVertical", &CameraShakes::ShakeVertical, true, 0.3f, 2},
    {"LongShakeVertical", &CameraShakes::LongShakeVertical, true, 0.2f, 4},
    {"SmallShakeHorizontal", &CameraShakes::SmallShakeHorizontal, false, 0.05f, 2},
    {"MediumShakeHorizontal", &CameraShakes::MediumShakeHorizontal, false, 0.15f, 2},
    {"ShakeHorizontal", &CameraShakes::ShakeHorizontal, false, 0.2f, 2},
    {"LongShakeHorizontal", &CameraShakes::LongShakeHorizontal, false, 0.2f, 4},
};

TEST_F(CameraShakesTest, EachShakeSwingsAlongTheCameraAxisAndEndsExactlyAtRest) {
    for (bool withBody : {true, false}) {
        MakeVCam(withBody);
        const Vec3 rest = Place();
        for (const ShakeCase& c : kShakes) {
            const std::string what = std::string(c.name) + (withBody ? " on the follow offset" : " on the position");
            // Taken before the shake starts, so the expected points rest on the camera's
            // orientation at that moment.
            const Vec3 axis = c.vertical ? vCam->GetTransform().Up() : vCam->GetTransform().Right();
            (shakes->*c.shake)();
            EXPECT_TRUE(shakes->IsShaking());
            // Each step ends on rest + axis * (+A, -A, ...), 0.1 s apart.
            for (int step = 0; step < c.swings; ++step) {
                Run(0.1f);
                ExpectNear(Place(), rest + axis * (step % 2 == 0 ? c.amplitude : -c.amplitude),
                           what + " step " + std::to_string(step));
            }
            // Half of the returning step. The 0.075 s after it runs one frame past the end, so
            // rounding in the summed frame times can't leave the shake unfinished.
            Run(0.05f);
            EXPECT_TRUE(shakes->IsShaking()) << what;
            Run(0.075f);
            EXPECT_FALSE(shakes->IsShaking()) << what << " lasts " << 0.1f * (c.swings + 1) << " s";
            // Compared exactly, unlike the steps: a small error left by each shake would add up
            // over repeated calls.
            EXPECT_EQ(Place(), rest) << what;
        }
        // Removes this camera so that the one made in the next round becomes the live one, which
        // MakeVCam asserts.
        world.DestroyImmediate(vCam->Owner());
    }
}

TEST_F(CameraShakesTest, AShakeStartedDuringAnotherSettlesOnTheFirstRestingPosition) {
    for (bool withBody : {true, false}) {
        MakeVCam(withBody);
        const Vec3 rest = Place();
        shakes->LongShakeVertical();
        // Halfway through the first step, so the camera stands visibly off its rest when the
        // second shake begins.
        Run(0.05f);
        ASSERT_NE(Place(), rest);

        // Replaces the vertical shake but keeps its rest. Had the rest been taken here, the camera
        // would settle at the displaced point and drift a little with every overlap.
        shakes->ShakeHorizontal();
        EXPECT_EQ(shakes->CurrentInitialPosition(), rest) << "not the mid-shake position";
        Run(0.1f);
        ExpectNear(Place(), rest + vCam->GetTransform().Right() * 0.2f, "first step of the new shake");
        // The new shake has 0.2 s left, and the time beyond that would expose a leftover of the
        // longer first shake.
        Run(0.3f);
        EXPECT_FALSE(shakes->IsShaking());
        EXPECT_EQ(Place(), rest);
        world.DestroyImmediate(vCam->Owner());
    }
}

TEST_F(CameraShakesTest, ARestIsCapturedAnewOnlyWhenNoShakeRuns) {
    MakeVCam(false);
    const Vec3 first = Place();
    shakes->SmallShakeVertical();
    Run(0.05f);
    // Starts while the first shake is still running, so the rest captured by the first call has to
    // be kept.
    shakes->SmallShakeVertical();
    Run(0.5f);
    EXPECT_EQ(Place(), first);

    vCam->GetTransform().SetPosition({-1, 0, 0});  // the camera moved between two shakes
    shakes->SmallShakeHorizontal();
    // No shake is running now, so the rest is read anew. A stale one would pull the camera back to
    // where it stood before the move.
    EXPECT_EQ(shakes->CurrentInitialPosition(), Vec3(-1, 0, 0));
    Run(0.5f);
    EXPECT_EQ(Place(), Vec3(-1, 0, 0));
}

struct PunchCase {
    const char* name;
    void (CameraShakes::*punch)();
    float offset;     // degrees at the end of the first step
    float firstTime;  // seconds
    float total;      // seconds
};
const PunchCase kPunches[] = {
    {"SmallZoomOutZoomIn", &CameraShakes::SmallZoomOutZoomIn, 2, 0.15f, 0.3f},
    {"ZoomOutZoomIn", &CameraShakes::ZoomOutZoomIn, 5, 0.3f, 0.6f},
    {"ZoomOutZoomInElastic", &CameraShakes::ZoomOutZoomInElastic, 2, 0.5f, 1.0f},
    {"SmallZoomInZoomOut", &CameraShakes::SmallZoomInZoomOut, -2, 0.15f, 0.3f},
    {"ZoomInZoomOut", &CameraShakes::ZoomInZoomOut, -8, 0.3f, 0.6f},
    {"HardZoomInZoomOut", &CameraShakes::HardZoomInZoomOut, -12, 0.05f, 0.55f},
};

TEST_F(CameraShakesTest, EachPunchReachesItsOffsetAndReturnsToTheRestingFieldOfView) {
    MakeVCam(true);
    for (const PunchCase& c : kPunches) {
        (shakes->*c.punch)();
        Run(c.firstTime);
        EXPECT_NEAR(Fov(), 60 + c.offset, 1e-3f) << c.name;
        // Stops one frame short of the end, and the two frames below then step over it. For
        // ZoomOutZoomIn, that is 0.575 s, still punching, and then 0.625 s, done.
        Run(c.total - c.firstTime - kFrame);
        EXPECT_TRUE(shakes->IsPunching()) << c.name;
        Run(2 * kFrame);
        EXPECT_FALSE(shakes->IsPunching()) << c.name << " lasts " << c.total << " s";
        EXPECT_EQ(Fov(), 60) << c.name;
    }
}

TEST_F(CameraShakesTest, APunchDuringAnotherKeepsTheFirstRestingFieldOfView) {
    MakeVCam(true);
    shakes->HardZoomInZoomOut();
    Run(0.05f);
    ASSERT_LT(Fov(), 55);
    // The new punch is measured from the kept rest, so it reaches 60 - 8 = 52. Measured from the
    // current 48 it would go to 40.
    shakes->ZoomInZoomOut();
    EXPECT_EQ(shakes->CurrentFov(), 60);
    Run(0.3f);
    EXPECT_NEAR(Fov(), 52, 1e-3f);
    Run(0.35f);
    EXPECT_FALSE(shakes->IsPunching());
    EXPECT_EQ(Fov(), 60);
}

TEST_F(CameraShakesTest, ShakesAndPunchesRunOnScaledTime) {
    MakeVCam(false);
    const Vec3 rest = Place();
    world.GetTime().SetTimeScale(0.5f);
    shakes->ShakeVertical();
    shakes->SmallZoomOutZoomIn();
    // At half speed this is 0.275 s of game time, just short of the 0.3 s that both effects last.
    // The extra 0.1 s brings it to 0.325 s.
    Run(0.55f);
    EXPECT_TRUE(shakes->IsShaking()) << "0.3 s of game time take 0.6 s";
    EXPECT_TRUE(shakes->IsPunching());
    Run(0.1f);
    EXPECT_FALSE(shakes->IsShaking());
    EXPECT_FALSE(shakes->IsPunching());
    EXPECT_EQ(Place(), rest);
    EXPECT_EQ(Fov(), 60);
}

TEST_F(CameraShakesTest, TimedNoiseLastsItsDurationFromTheLastCallInRealTime) {
    // At scale 0 game time stands still, so a stop that counted game time would never come.
    for (float timeScale : {1.f, 0.1f, 0.f}) {
        MakeVCam(true);
        world.GetTime().SetTimeScale(timeScale);
        PerlinNoiseStage& noise = *vCam->GetNoiseStage();
        shakes->BeginPerlin(2);
        EXPECT_EQ(noise.amplitudeGain, 1.5f);
        // The first stop would fall due at 2 s. The second call, made at 1 s, moves it to 3 s, so
        // the gain is checked at 2.9 s and again at 3.1 s.
        Run(1);
        shakes->BeginPerlin(2);
        Run(1.9f);
        EXPECT_EQ(noise.amplitudeGain, 1.5f) << "time scale " << timeScale << ": the first stop was cancelled";
        Run(0.2f);
        EXPECT_EQ(noise.amplitudeGain, 0) << "time scale " << timeScale;
        // The time scale belongs to the world, which all rounds share, so it is put back before
        // the next one starts.
        world.GetTime().SetTimeScale(1);
        world.DestroyImmediate(vCam->Owner());
    }
}

TEST_F(CameraShakesTest, UntimedNoiseCancelsAPendingStopAndRunsUntilStopped) {
    MakeVCam(false);
    PerlinNoiseStage& noise = *vCam->GetNoiseStage();
    shakes->BeginPerlin(3);
    EXPECT_TRUE(shakes->HasTimedPerlinStop());
    shakes->BeginPerlin();
    EXPECT_FALSE(shakes->HasTimedPerlinStop());
    // Runs well past the 3 s of the cancelled stop, which would have silenced the noise by now.
    Run(5);
    EXPECT_EQ(noise.amplitudeGain, 1.5f);
    shakes->StopPerlin();
    EXPECT_EQ(noise.amplitudeGain, 0);
}

TEST_F(CameraShakesTest, ChannelsOverlapFreely) {
    MakeVCam(true);
    const Vec3 rest = Place();
    shakes->BeginPerlin(0.5f);
    shakes->LongShakeHorizontal();
    shakes->ZoomOutZoomIn();
    // All three are under way here: the noise and the shake last 0.5 s and the punch 0.6 s. The
    // next 0.5 s takes them all past their end.
    Run(0.2f);
    EXPECT_TRUE(shakes->IsShaking());
    EXPECT_TRUE(shakes->IsPunching());
    EXPECT_EQ(vCam->GetNoiseStage()->amplitudeGain, 1.5f);
    Run(0.5f);
    EXPECT_EQ(Place(), rest);
    EXPECT_EQ(Fov(), 60);
    EXPECT_EQ(vCam->GetNoiseStage()->amplitudeGain, 0);
}

TEST_F(CameraShakesTest, WithNoLiveVirtualCameraEveryEffectDoesNothing) {
    // BeginPerlin is overloaded, and the array's element type selects the form without a duration.
    // The timed form is called separately below.
    void (CameraShakes::*const effects[])() = {
        &CameraShakes::SmallShakeVertical,   &CameraShakes::ShakeVertical,         &CameraShakes::LongShakeVertical,
        &CameraShakes::SmallShakeHorizontal, &CameraShakes::MediumShakeHorizontal, &CameraShakes::ShakeHorizontal,
        &CameraShakes::LongShakeHorizontal,  &CameraShakes::SmallZoomOutZoomIn,    &CameraShakes::ZoomOutZoomIn,
        &CameraShakes::ZoomOutZoomInElastic, &CameraShakes::SmallZoomInZoomOut,    &CameraShakes::ZoomInZoomOut,
        &CameraShakes::HardZoomInZoomOut,    &CameraShakes::BeginPerlin,           &CameraShakes::StopPerlin,
    };
    for (bool started : {false, true}) {  // before Start no brain is known yet
        // In the second round Start has run and the brain exists, but no virtual camera was ever
        // made, so there is still nothing to act on.
        if (started) world.Tick(kFrame);
        for (auto effect : effects) EXPECT_NO_THROW((shakes->*effect)());
        EXPECT_EQ(world.Tweens().ActiveCount(), 0);
        EXPECT_NO_THROW(shakes->BeginPerlin(1));
        // Outlasts the 1 s noise, so a stop still pending would come due with no camera to
        // silence.
        EXPECT_NO_THROW(world.Tick(1.5f));
    }
}

TEST_F(CameraShakesTest, DestroyingTheShakesStopsTheirTweensWhereTheyStand) {
    MakeVCam(false);
    shakes->LongShakeVertical();
    shakes->ZoomInZoomOut();
    shakes->BeginPerlin(1);
    // Stops while all three effects are in progress, so the values saved next lie between rest and
    // target.
    Run(0.05f);
    const Vec3 place = Place();
    const float fov = Fov();
    // Destroys only the component. The real camera and the virtual camera stay, so what the
    // effects left behind can still be read.
    world.DestroyImmediate(*shakes);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
    // Longer than any of the three effects, so a surviving tween or noise stop would have changed
    // the values by now.
    Run(2);
    EXPECT_EQ(Place(), place);
    EXPECT_EQ(Fov(), fov) << "killed, not completed";
    EXPECT_EQ(vCam->GetNoiseStage()->amplitudeGain, 1.5f) << "the timed stop died with them";
}

TEST_F(CameraShakesTest, AShakenCameraDestroyedMidShakeLeavesTheSequenceHarmless) {
    MakeVCam(true);
    shakes->LongShakeVertical();
    shakes->ZoomOutZoomInElastic();
    Run(0.05f);
    world.DestroyImmediate(vCam->Owner());
    // Runs beyond the 1 s elastic punch and the 0.5 s shake, so both reach their end with the
    // camera they were moving already gone.
    EXPECT_NO_THROW(Run(1.5f));
    EXPECT_FALSE(shakes->IsShaking());
    EXPECT_FALSE(shakes->IsPunching());
}

}  // namespace
