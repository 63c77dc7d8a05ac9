/*
 * Moves a UI marker along a straight world-space curve and checks, at chosen times, how far it has
 * gone and where it stands on screen. The fixture publishes the camera through a variable first;
 * Make then adds the follower with linear easing, so that distance is proportional to time within
 * a leg. RunTo advances the world to an absolute time, which means the times within a test must
 * rise.
 */
#include "game/ui/UICurveFollower.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/curve/SplineCurve.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/SceneObjectVariable.h"

namespace game {
namespace {

engine::CurvePoint Point(engine::Vec3 p) {
    engine::CurvePoint c;
    c.position = p;
    return c;
}

// A straight curve 10 m long across the view of a camera at the origin looking along +Z.
struct UICurveFollowerTest : ::testing::Test {
    engine::World world;
    SceneObjectVariable& cameraObject = world.CreateAsset<SceneObjectVariable>("CurrentCameraGO");
    engine::SceneObject& cameraHolder = world.CreateObject("Camera");
    engine::Camera& camera = cameraHolder.AddComponent<engine::Camera>();
    engine::SplineCurve& curve = world.CreateObject("Curve").AddComponent<engine::SplineCurve>([](auto& c) {
        c.points = {Point({-5, 0, 20}), Point({5, 0, 20})};
    });
    engine::SceneObject& marker = world.CreateObject("Marker");
    engine::RectTransform& rect = marker.AddComponent<engine::RectTransform>();

    UICurveFollowerTest() { cameraObject.SetValue(&cameraHolder); }

    UICurveFollower& Make(bool boomerang) {
        return marker.AddComponent<UICurveFollower>([&](UICurveFollower& f) {
            f.curve = &curve;
            f.currentCameraGO = &cameraObject;
            f.ease = engine::Ease::Linear;
            f.boomerang = boomerang;
        });
    }
    // Frames of 0.125 s (exact in binary) up to `seconds` since the first frame began.
    void RunTo(float seconds) {
        // The small tolerance keeps rounding in the sum from adding a frame. RunTo(0.75f) from
        // zero gives six frames, and a time already reached gives none.
        while (elapsed < seconds - 1e-4f) {
            world.Tick(0.125f);
            elapsed += 0.125f;
        }
    }
    float elapsed = 0;
};

TEST_F(UICurveFollowerTest, BoomerangLoopGoesOutWaitsComesBackWaitsAndStartsAgain) {
    UICurveFollower& f = Make(true);
    struct Sample {
        float time;
        float distance;
    };
    // Defaults: 0.75 s out, 0.5 s at the end, 0.75 s back, 1 s at the start: 3 s a loop.
    for (const Sample& s : {Sample{0.375f, 5}, Sample{0.75f, 10}, Sample{1.25f, 10}, Sample{1.625f, 5},
                            Sample{2, 0}, Sample{3, 0}, Sample{3.375f, 5}, Sample{3.75f, 10}}) {
        // With 10 m covered in 0.75 s, half the time gives 5 m. The sample at 3.375 s is 0.375 s
        // into the second loop, so it must read 5 again.
        RunTo(s.time);
        EXPECT_NEAR(f.DistanceDone(), s.distance, 1e-3f) << "at " << s.time << " s";
    }
    EXPECT_FLOAT_EQ(f.DistanceTotal(), 10);
}

TEST_F(UICurveFollowerTest, OneWayLoopJumpsBackToTheStart) {
    UICurveFollower& f = Make(false);
    RunTo(0.75f);
    EXPECT_NEAR(f.DistanceDone(), 5, 1e-3f);
    RunTo(2.5f);  // 1.5 s out, 1 s of pause
    EXPECT_NEAR(f.DistanceDone(), 10, 1e-3f);
    // The second run is 0.375 s old here: 10 m x 0.375 / 1.5 = 2.5 m. A follower travelling back
    // would be near the far end instead.
    RunTo(2.875f);
    EXPECT_NEAR(f.DistanceDone(), 2.5f, 1e-3f);
}

TEST_F(UICurveFollowerTest, TheMarkerSitsWhereTheCurveIsOnScreen) {
    UICurveFollower& f = Make(false);
    RunTo(0.75f);
    const engine::Vec3 screen = camera.WorldToScreenPoint({0, 0, 20});
    EXPECT_NEAR(marker.GetTransform().Position().x, screen.x, 0.05f);
    EXPECT_NEAR(marker.GetTransform().Position().y, screen.y, 0.05f);
    EXPECT_NEAR(f.DistanceDone(), 5, 1e-3f);
}

TEST_F(UICurveFollowerTest, DestroyingTheFollowerEndsItsLoop) {
    Make(true);
    RunTo(0.25f);
    // Only the difference is checked, so other tweens in the world would not disturb the test. Two
    // more frames pass after the destruction before the second count.
    const int before = world.Tweens().ActiveCount();
    world.Destroy(marker);
    RunTo(0.5f);
    EXPECT_EQ(world.Tweens().ActiveCount(), before - 1);
}

}  // namespace
}  // namespace game
