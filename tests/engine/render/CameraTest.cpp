/*
 * Checks how a camera maps points between world, viewport and screen, and how it casts rays back
 * through them. The fixture sets a portrait screen of 1080 by 1920 and places cameras in its own
 * world; each test then compares mapped points with values worked out by hand or with the point it
 * started from. Viewport and screen points carry the distance ahead of the camera in z, which is
 * what lets them be turned back into world points.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Compares each axis by itself, so a failure shows which one is off. The tolerance is absolute:
// pixel values may need a wider one.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The screen size is process-wide: every test puts it back.
struct CameraTest : ::testing::Test {
    World world;
    // Member initialisers run before the constructor's body, so these hold the size from before
    // the test changes it.
    int savedWidth = Screen::Width(), savedHeight = Screen::Height();
    CameraTest() { Screen::SetSize(1080, 1920); }
    ~CameraTest() override { Screen::SetSize(savedWidth, savedHeight); }

    Camera& MakeCamera(const Vec3& position = Vec3(0), const Quat& rotation = math::Identity()) {
        SceneObject& o = world.CreateObject("Camera");
        // The pose is set before the camera is added. By default it stands at the origin and looks
        // along +Z.
        o.GetTransform().SetPositionAndRotation(position, rotation);
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, FullScreenCameraMapsTheCentreAndThePointAhead) {
    Camera& cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam.Aspect(), 1080.0f / 1920.0f);
    ExpectNear(cam.ScreenToViewportPoint({540, 960, 0}), {0.5f, 0.5f, 0});
    ExpectNear(cam.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-2f);
    ExpectNear(cam.ViewportToScreenPoint({1, 1, 0}), {1080, 1920, 0});
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndAxesAreLeftHanded) {
    Camera& cam = MakeCamera();
    // At a distance of 10 the upper edge of the view is 5.77 up. The side edge is that times the
    // aspect of 0.5625, about 3.25.
    float top = std::tan(glm::radians(30.0f)) * 10;  // half of 60 degrees
    EXPECT_NEAR(cam.WorldToViewportPoint({0, top, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(cam.WorldToViewportPoint({top * cam.Aspect(), 0, 10}).x, 1.0f, 1e-4f);
    EXPECT_LT(cam.WorldToViewportPoint({-1, 0, 10}).x, 0.5f) << "-X is on the left";
    EXPECT_LT(cam.WorldToViewportPoint({0, 0, -10}).z, 0) << "behind the camera";
}

struct Pose {
    const char* label;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
    // In fractions of the screen: {0.5, 0, 0.5, 1} starts at the middle and covers the right half.
    Rect rect;
};

TEST_F(CameraTest, ProjectionsRoundTripAndRaysHitThePointBack) {
    const Pose poses[] = {
        {"at rest", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"turned and raised", {1, 2, -5}, {10, 30, 0}, false, {0, 0, 1, 1}},
        {"looking down a slope", {-4, 8, 3}, {35, 200, 5}, false, {0, 0, 1, 1}},
        {"right half of the screen", {0, 1, -2}, {0, -15, 0}, false, {0.5f, 0, 0.5f, 1}},
        {"orthographic", {2, 3, -10}, {20, 10, 0}, true, {0, 0, 1, 1}},
    };
    const Vec3 points[] = {{0, 0, 10}, {3, -1, 7}, {-6, 4, 20}, {0.5f, 0.5f, 1.5f}};
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.label);
        Camera& cam = MakeCamera(pose.position, math::Euler(pose.euler));
        cam.orthographic = pose.orthographic;
        cam.rect = pose.rect;
        for (const Vec3& local : points) {
            Vec3 p = cam.GetTransform().TransformPoint(local);  // in front of this camera
            Vec3 viewport = cam.WorldToViewportPoint(p);
            // The depth must come back as the distance along the view axis, not as a clip-space
            // value, for the orthographic camera too.
            EXPECT_NEAR(viewport.z, local.z, 1e-3f);
            ExpectNear(cam.ViewportToWorldPoint(viewport), p);
            Vec3 screen = cam.WorldToScreenPoint(p);
            ExpectNear(cam.ScreenToWorldPoint(screen), p);

            Ray ray = cam.ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The direction has unit length, so this is the distance to the point on the ray
            // nearest to p. That point equals p only if the ray passes through it.
            float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0) << "the point lies ahead on the ray";
            ExpectNear(ray.GetPoint(along), p);
        }
    }
}

TEST_F(CameraTest, RayStartsOnTheNearPlaneThroughTheViewportPoint) {
    Camera& cam = MakeCamera({0, 1, 0});
    Ray ray = cam.ViewportPointToRay({0.5f, 0.5f, 0});
    // The origin is 0.3 ahead of the camera, at its near plane, not at the camera itself.
    ExpectNear(ray.origin, {0, 1, 0.3f});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, AspectFollowsThePixelRectUnlessSet) {
    Camera& cam = MakeCamera();
    // Half of both sides gives 540 by 960, so the aspect stays that of the whole screen.
    cam.rect = {0, 0, 0.5f, 0.5f};
    Rect r = cam.PixelRect();
    EXPECT_FLOAT_EQ(r.width, 540);
    EXPECT_FLOAT_EQ(r.height, 960);
    Screen::SetSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam.Aspect(), 1920.0f / 1080.0f);
    // A set aspect wins over the pixel rect until ResetAspect hands it back.
    cam.SetAspect(2);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2);
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.Aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& side = MakeCamera();
    Camera& main = MakeCamera();
    main.Owner().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &main);
    main.SetEnabled(false);
    // The side camera is still enabled here, and must not step in for the tagged one.
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera never counts";
    main.SetEnabled(true);
    // Switching off the whole object must count just as switching off the component does.
    main.Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)side;
}

TEST_F(CameraTest, ProjectionMatrixUsesTheClipPlanes) {
    Camera& cam = MakeCamera();
    auto depth = [&](float z) {
        Vec4 c = cam.ProjectionMatrix() * cam.WorldToCameraMatrix() * Vec4(0, 0, z, 1);
        // The division by w turns clip space into normalised depth, which runs from -1 at the near
        // plane to 1 at the far one. With the camera at the origin, z is the distance itself.
        return c.z / c.w;
    };
    EXPECT_NEAR(depth(cam.nearClipPlane), -1, 1e-4f);
    EXPECT_NEAR(depth(cam.farClipPlane), 1, 1e-3f);
}

}  // namespace
