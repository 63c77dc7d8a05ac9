/*
 * Checks that a label is turned to look opposite to the camera's forward direction. The camera is
 * reached through a variable holding its scene object, and the label is aligned either once at
 * start-up or again at every update, depending on billboardOnUpdate.
 */
#include "game/feedback/CanvasBillboard.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/framework/SceneObjectVariable.h"

namespace game {
namespace {

struct CanvasBillboardTest : ::testing::Test {
    engine::World world;
    SceneObjectVariable& cameraObject = world.CreateAsset<SceneObjectVariable>("CurrentCameraGO");
    engine::SceneObject& holder = world.CreateObject("Camera");
    engine::Camera& camera = holder.AddComponent<engine::Camera>();
    engine::SceneObject& label = world.CreateObject("NameLabel");

    CanvasBillboardTest() {
        cameraObject.SetValue(&holder);
        holder.GetTransform().SetRotation(engine::math::Euler(30, 60, 0));
    }
    CanvasBillboard& Make(bool onUpdate) {
        CanvasBillboard& b = label.AddComponent<CanvasBillboard>([&](CanvasBillboard& c) {
            c.currentCameraGO = &cameraObject;
            c.billboardOnUpdate = onUpdate;
        });
        // Start-up, and with it the first alignment, happens in this tick, so callers get a label
        // that already faces the camera.
        world.Tick(0.02f);
        return b;
    }
    float Misalignment() const {
        // Zero when the label's forward is exactly the reverse of the camera's; the position of
        // either object plays no part.
        return engine::math::Angle(label.GetTransform().Forward(), -holder.GetTransform().Forward());
    }
};

TEST_F(CanvasBillboardTest, FacesAgainstTheCameraOnceAtStartUp) {
    CanvasBillboard& b = Make(false);
    EXPECT_EQ(b.CurrentCamera(), &camera);
    EXPECT_LT(Misalignment(), 0.05f);
    // Turning from 60 to 200 degrees of yaw leaves a label that was aligned only once far outside
    // the tolerance.
    holder.GetTransform().SetRotation(engine::math::Euler(0, 200, 0));
    world.Tick(0.02f);
    EXPECT_GT(Misalignment(), 10);
}

TEST_F(CanvasBillboardTest, WithBillboardOnUpdateItFollowsTheCamera) {
    Make(true);
    holder.GetTransform().SetRotation(engine::math::Euler(0, 200, 0));
    world.Tick(0.02f);
    EXPECT_LT(Misalignment(), 0.05f);
}

}  // namespace
}  // namespace game
