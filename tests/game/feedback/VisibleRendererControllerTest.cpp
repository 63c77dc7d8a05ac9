/*
 * Checks a component that tells whether its object's position lies in the view of the current
 * camera and calls back when that changes. The camera is reached through a shared variable, so a
 * test can take it away without touching the component. At moves the target, runs one frame and
 * returns the answer, while the callbacks gather in told.
 */
#include "game/feedback/VisibleRendererController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"

namespace game {
namespace {

// An orthographic camera at the origin looking along +Z that sees x and y in [-5, 5].
struct VisibleRendererControllerTest : ::testing::Test {
    engine::World world;
    CameraVariable& currentCamera = world.CreateAsset<CameraVariable>("CurrentCamera");
    engine::Camera& camera = world.CreateObject("Camera").AddComponent<engine::Camera>([](engine::Camera& c) {
        c.orthographic = true;
        // This is half the height of the view; with an aspect of 1 the half width is 5 too.
        c.orthographicSize = 5;
        c.SetAspect(1);
    });
    engine::SceneObject& target = world.CreateObject("Target");
    VisibleRendererController& visible =
        target.AddComponent<VisibleRendererController>([&](auto& v) { v.currentCamera = &currentCamera; });
    std::vector<bool> told;

    VisibleRendererControllerTest() {
        currentCamera.SetValue(&camera);
        visible.onVisibilityChange.Add(this, [this](bool v) { told.push_back(v); });
    }
    bool At(engine::Vec3 p) {
        target.GetTransform().SetPosition(p);
        world.Tick(0.02f);
        return visible.IsVisible();
    }
};

TEST_F(VisibleRendererControllerTest, VisibleInsideTheViewEdgesIncludedAndInFrontOnly) {
    struct Case {
        engine::Vec3 position;
        bool visible;
    };
    // The side edges belong to the view, so 5 is visible and 5.01 is not. Depth must be greater
    // than 0: the camera's own plane is out, but 0.01 in front of it is in.
    for (const Case& c : {Case{{0, 0, 10}, true}, Case{{5, 0, 10}, true}, Case{{-5, -5, 10}, true},
                          Case{{5.01f, 0, 10}, false}, Case{{0, 5.01f, 10}, false}, Case{{0, 0, -1}, false},
                          Case{{0, 0, 0}, false}, Case{{0, 0, 0.01f}, true}})
        EXPECT_EQ(At(c.position), c.visible) << engine::math::ToString(c.position);
}

TEST_F(VisibleRendererControllerTest, CallsBackOnlyWhenVisibilityChanges) {
    At({0, 0, -3});  // hidden from the start: no change from the initial false
    At({0, 0, 3});
    At({1, 1, 3});
    At({9, 0, 3});
    At({9, 0, 4});
    At({0, 0, 3});
    // Six moves give three calls: shown at the second, hidden at the fourth, where x = 9 is beyond
    // 5, and shown again at the last.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST_F(VisibleRendererControllerTest, WithoutACameraNothingChanges) {
    currentCamera.SetValue(nullptr);
    // This position would be visible if a camera were set.
    EXPECT_FALSE(At({0, 0, 3}));
    EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace game
