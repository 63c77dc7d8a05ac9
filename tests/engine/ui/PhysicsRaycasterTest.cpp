/*
 * Taps the screen and checks which box in the 3D scene gets the press through a ray from the
 * camera. Each test builds its own scene, with the camera at the origin and boxes along +Z, then
 * varies layers, masks, enabled states or an interface element in front. Taps take the full path
 * through input, a tick and the event system to the log; the last test calls the raycaster itself
 * to see the hits and their distance.
 */
#include "engine/ui/PhysicsRaycaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {
namespace {

struct PressLog : Component, IPointerDownHandler, IPointerUpHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData& e) override {
        // The hit is on the front face, half a unit before the centre: a box at z 10 is hit at
        // 9.5, which the cast cuts to 9.
        log->push_back("down:" + Owner().Name() + " at z " + std::to_string(int(e.pointerPressRaycast.worldPosition.z)));
    }
    void OnPointerUp(PointerEventData&) override { log->push_back("up:" + Owner().Name()); }
};

// A camera at the origin looking along +Z over the 1000 x 2000 pixel screen, with the
// raycaster beside it; boxes stand in front of it.
struct SceneRays : test::UiTestScene {
    std::vector<std::string> log;
    Camera* camera = nullptr;
    PhysicsRaycaster* raycaster = nullptr;

    SceneRays() {
        SceneObject& eye = world.CreateObject("Eye");
        camera = &eye.AddComponent<Camera>();
        raycaster = &eye.AddComponent<PhysicsRaycaster>();
    }
    // A unit box at `position`; its handler sits on the box or on a parent.
    SceneObject& Box(const std::string& name, Vec3 position, int layer = 0, bool handler = true) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>();
        // A box without the handler still has its collider, so it can stop the ray while logging
        // nothing.
        if (handler) o.AddComponent<PressLog>([&](PressLog& p) { p.log = &log; });
        return o;
    }
    void Tap(Vec2 pixels) {
        Input().InjectTouchDown(0, pixels);
        world.Tick(0.02f);
        Input().InjectTouchUp(0, pixels);
        world.Tick(0.02f);
    }
    // The middle of the screen, so the ray runs straight along +Z and meets the boxes placed at x
    // = y = 0.
    static constexpr Vec2 kCentre{500, 1000};
};

TEST(PhysicsRaycasterTest, APressOnAColliderReachesItsObjectThroughTheCamera) {
    SceneRays s;
    s.Box("Crate", {0, 0, 10});
    s.Tap(SceneRays::kCentre);
    s.Tap({5, 5});  // the corner ray passes wide of the crate
    EXPECT_EQ(s.log, (std::vector<std::string>{"down:Crate at z 9", "up:Crate"}));
}

TEST(PhysicsRaycasterTest, OnlyTheNearestHitOnTheEventLayersTakesThePress) {
    struct Case {
        const char* what;
        int nearLayer;
        bool nearHandler;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nearer box with a handler", 0, true, {"down:Near at z 4", "up:Near"}},
        {"nearer box without one hides the far box", 0, false, {}},
        {"nearer box off the event mask is passed through", 8, true, {"down:Far at z 9", "up:Far"}},
    };
    for (const Case& c : cases) {
        SceneRays s;
        // Just bit 0 is set, so layer 0 counts and layer 8 does not. The mask is applied before
        // the nearest hit is chosen: a masked Near lets Far take the press, while an unmasked Near
        // without a handler still wins and swallows it.
        s.raycaster->eventMask = 1u << 0;
        s.Box("Near", {0, 0, 5}, c.nearLayer, c.nearHandler);
        s.Box("Far", {0, 0, 10});
        s.Tap(SceneRays::kCentre);
        EXPECT_EQ(s.log, c.expected) << c.what;
    }
}

TEST(PhysicsRaycasterTest, TheCameraCullingMaskLimitsTheLayersToo) {
    SceneRays s;
    // All layers except 8. The raycaster's own mask is left alone, so the camera's mask must be
    // what removes the nearer box.
    s.camera->cullingMask = ~(1u << 8);
    s.Box("Hidden", {0, 0, 5}, 8);
    s.Box("Seen", {0, 0, 10});
    s.Tap(SceneRays::kCentre);
    EXPECT_EQ(s.log, (std::vector<std::string>{"down:Seen at z 9", "up:Seen"}));
}

TEST(PhysicsRaycasterTest, OverlayUiLiesOverTheScene) {
    SceneRays s;
    s.Box("Crate", {0, 0, 10});
    // SceneRays::Box hides the inherited Box, so the one for interface elements has to be named
    // through its class. Its rectangle surrounds the tapped point (500, 1000).
    SceneObject& button = s.test::UiTestScene::Box("Button", {400, 900}, {600, 1100});
    button.AddComponent<PressLog>([&](PressLog& p) { p.log = &s.log; });
    s.Tap(SceneRays::kCentre);
    // Stops the test before an index past the end. Two entries in all also mean that the crate,
    // which logs as well, got nothing.
    ASSERT_EQ(s.log.size(), 2u);
    EXPECT_EQ(s.log[1], "up:Button");
}

TEST(PhysicsRaycasterTest, NothingIsHitWhileTheRaycasterOrItsCameraIsOff) {
    SceneRays s;
    s.Box("Crate", {0, 0, 10});
    // The raycaster and the camera are switched off one at a time, so either alone must be enough
    // to stop the hit. The last tap, with both on, shows that the crate could be reached all
    // along.
    s.raycaster->SetEnabled(false);
    s.Tap(SceneRays::kCentre);
    s.raycaster->SetEnabled(true);
    s.camera->SetEnabled(false);
    s.Tap(SceneRays::kCentre);
    EXPECT_TRUE(s.log.empty());
    s.camera->SetEnabled(true);
    s.Tap(SceneRays::kCentre);
    EXPECT_EQ(s.log.size(), 2u);
}

TEST(PhysicsRaycasterTest, APointOutsideTheCameraRectangleFindsNothing) {
    SceneRays s;
    s.camera->rect = Rect{0.5f, 0, 0.5f, 1};  // the right half of the screen
    s.Box("Crate", {0, 0, 10});
    std::vector<RaycastResult> hits;
    PointerEventData data;
    data.position = {250, 1000};
    s.raycaster->Raycast(data, hits);
    EXPECT_TRUE(hits.empty());
    // The camera covers x from 500 to 1000, so 750 is the middle of its strip and the ray runs
    // along +Z to the crate again.
    data.position = {750, 1000};
    s.raycaster->Raycast(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object->Name(), "Crate");
    EXPECT_NEAR(hits[0].distance, 9.2f, 1e-3f);  // from the near plane at 0.3 to the face at 9.5
}

}  // namespace
}  // namespace engine
