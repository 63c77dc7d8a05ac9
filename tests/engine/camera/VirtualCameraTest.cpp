/*
 * Checks the pose a virtual camera works out each frame from its stages: following at an offset,
 * turning to a target, and noise. Stages are added in the initialiser, so they are in place before
 * the first tick, and results are read from the camera's state and, where it matters, from its own
 * transform or the real camera's. The fixture supplies a racer at (5, 0, 5) and one brain. A last
 * test samples the noise function by itself.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/PerlinNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.02f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A racer turned to face +X and a virtual camera shown by a brain.
struct VirtualCameraTest : ::testing::Test {
    World world;
    SceneObject& racer = world.CreateObject("Racer");
    SceneObject& brainObject = world.CreateObject("Main Camera");
    CameraBrain& brain = brainObject.AddComponent<CameraBrain>();

    VirtualCameraTest() { racer.GetTransform().SetPositionAndRotation({5, 0, 5}, math::Euler(0, 90, 0)); }

    VirtualCamera& MakeVCam(const std::function<void(VirtualCamera&)>& init) {
        return world.CreateObject("VCam").AddComponent<VirtualCamera>(init);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
};

struct BindingCase {
    const char* label;
    FollowOffsetStage::BindingMode mode;
    Vec3 expected;
};

TEST_F(VirtualCameraTest, FollowOffsetPlacesTheCameraInTheBindingFrame) {
    // The offset used is (0, 2, -6) from a racer at (5, 0, 5). Along world axes that is (5, 2, 5 -
    // 6) = (5, 2, -1). Turned with the racer's heading, -6 on its local Z becomes -6 on world X:
    // (5 - 6, 2, 5) = (-1, 2, 5).
    const BindingCase cases[] = {
        {"world space", FollowOffsetStage::BindingMode::WORLD_SPACE, {5, 2, -1}},
        {"turns with heading", FollowOffsetStage::BindingMode::LOCK_TO_TARGET_WITH_WORLD_UP, {-1, 2, 5}},
    };
    brain.defaultBlend.style = CameraBlend::Style::CUT;  // each case replaces the last camera
    for (const BindingCase& c : cases) {
        SCOPED_TRACE(c.label);
        VirtualCamera& v = MakeVCam([&](VirtualCamera& vc) {
            vc.follow = Ref<SceneObject>(&racer);
            auto& body = vc.AddFollowOffsetStage();
            body.followOffset = {0, 2, -6};
            body.bindingMode = c.mode;
        });
        world.Tick(kFrame);
        // The result must agree in three places after one tick: the state, the virtual camera's
        // own transform and, because of the cut, the real camera.
        ExpectNear(v.State().position, c.expected);
        ExpectNear(v.GetTransform().Position(), c.expected);
        ExpectNear(brainObject.GetTransform().Position(), c.expected);
        // Removed at once, so that the next case's camera is the only one live.
        world.DestroyImmediate(v.Owner());
    }
}

TEST_F(VirtualCameraTest, DampedFollowLagsThenSettles) {
    VirtualCamera& v = MakeVCam([&](VirtualCamera& vc) {
        vc.follow = Ref<SceneObject>(&racer);
        auto& body = vc.AddFollowOffsetStage();
        body.followOffset = {0, 0, -4};
        body.damping = {0.5f, 0.5f, 0.5f};
    });
    world.Tick(kFrame);
    Vec3 start = v.State().position;
    // The racer faces +X and the offset turns with it, so 4 units behind is 5 - 4 = 1 on X.
    ExpectNear(start, {1, 0, 5});  // the first frame snaps into place

    racer.GetTransform().SetPosition({15, 0, 5});
    world.Tick(kFrame);
    float moved = v.State().position.x - start.x;
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, 10 * 0.5f) << "one frame closes only part of the gap";
    // Fifty frames of 0.02 s are 1 s against a damping of 0.5 s. With 0.01% of the 10-unit gap
    // left, the error is 0.001, inside the tolerance of 0.01. The goal is 15 - 4 = 11.
    Run(50);  // two damping times: 99.99% of the way
    ExpectNear(v.State().position, {11, 0, 5}, 1e-2f);
}

TEST_F(VirtualCameraTest, LookAtStageTurnsTheCameraToTheTarget) {
    VirtualCamera& v = MakeVCam([&](VirtualCamera& vc) {
        vc.lookAt = Ref<SceneObject>(&racer);
        // Without damping the whole turn happens in the single tick below.
        vc.AddLookAtStage().damping = 0;
    });
    v.GetTransform().SetPosition({5, 10, -5});
    world.Tick(kFrame);
    // Local +Z is forward. From (5, 10, -5) to the racer at (5, 0, 5) the difference is (0, -10,
    // 10), and forward must equal it scaled to length 1.
    Vec3 forward = v.State().rotation * Vec3(0, 0, 1);
    ExpectNear(forward, math::Normalized(Vec3(0, -10, 10)));
}

TEST_F(VirtualCameraTest, NoiseWithZeroAmplitudeIsSilent) {
    VirtualCamera& quiet = MakeVCam([](VirtualCamera& vc) { vc.AddNoiseStage().amplitudeGain = 0; });
    quiet.GetTransform().SetPositionAndRotation({1, 2, 3}, math::Euler(10, 20, 0));
    const Quat rest = quiet.GetTransform().Rotation();
    for (int i = 0; i < 100; ++i) {
        world.Tick(kFrame);
        // Compared without a tolerance: a gain of 0 must add exactly nothing, in every one of the
        // 100 frames.
        ASSERT_EQ(quiet.State().position, Vec3(1, 2, 3));
        ASSERT_EQ(quiet.State().rotation, rest);
    }
}

TEST_F(VirtualCameraTest, NoiseShakesWithinItsProfileAndLeavesTheTransform) {
    VirtualCamera& v = MakeVCam([](VirtualCamera& vc) {
        auto& noise = vc.AddNoiseStage();
        noise.profile.position = {{{1, 1, 1}, {0.2f, 0.2f, 0.2f}}};
        noise.profile.rotation = {{{1, 1, 1}, {2, 2, 2}}};
        noise.amplitudeGain = 1.5f;
    });
    float largest = 0;
    for (int i = 0; i < 200; ++i) {
        world.Tick(kFrame);
        // The transform stays at the origin, so the state's position is the noise offset itself.
        Vec3 d = v.State().position;
        largest = std::max(largest, glm::length(d));
        // An amplitude of 0.2 times the gain of 1.5 bounds each axis at 0.3, with a hair added for
        // rounding.
        ASSERT_LE(std::abs(d.x), 0.3f + 1e-5f);
        // Each axis may turn by 2 * 1.5 = 3 degrees, so three together stay near 9 at most; the
        // limit of 13.5 leaves room above that.
        ASSERT_LE(math::Angle(v.State().rotation, math::Identity()), 3 * 3.0f * 1.5f);
        ASSERT_EQ(v.GetTransform().Position(), Vec3(0)) << "noise is added to the state only";
    }
    // The upper bounds would also hold if nothing moved, so this shows that the noise has an
    // effect.
    EXPECT_GT(largest, 0.05f);
}

TEST(PerlinNoiseTest, StaysInRangeAndIsSmooth) {
    float previous = PerlinNoise::Noise(0);
    EXPECT_EQ(previous, 0);
    for (int i = 1; i < 4000; ++i) {
        float x = static_cast<float>(i) * 0.01f;
        // Steps of 0.01 cover x up to about 40. Both samples use the same second argument, so
        // their difference comes from x alone.
        float n = PerlinNoise::Noise(x, 7);
        ASSERT_LE(std::abs(n), 1.0f);
        ASSERT_LT(std::abs(n - PerlinNoise::Noise(x - 0.01f, 7)), 0.05f) << "at " << x;
        previous = n;
    }
    // Taken between whole numbers, because Perlin noise is zero at whole ones and the two results
    // would then be equal whatever the second argument.
    EXPECT_NE(PerlinNoise::Noise(0.5f, 1), PerlinNoise::Noise(0.5f, 2));
}

}  // namespace
