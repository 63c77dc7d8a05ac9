/*
 * Presses, drags and lifts a finger in the input test scene and checks which callbacks reach the
 * interaction controller under the camera's ray. The fixture places boxes in front of the camera
 * and hangs logging controllers on some of them; the callbacks land as text in one shared log,
 * which Take hands over and empties. Together the tests require that a controller is chosen at the
 * press and kept until the release or its own destruction.
 */
#include "game/input/InputInteractionsController.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "InputTestScene.h"
#include "engine/physics/Collider.h"
#include "game/input/BasicInputInteractionController.h"
#include "game/input/InputInteractionController.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// Writes every call it gets: "touch (0.50, 0.50) at z 9.5", "change at z 9.5", "change
// nowhere", "stop".
struct RecordingInteraction : InputInteractionController {
    Lines* log = nullptr;
    void OnTouch(engine::Vec3 hit, engine::Vec3 touch) override {
        char text[64];
        std::snprintf(text, sizeof text, "touch (%.2f, %.2f, %.0f) at z %.1f", touch.x, touch.y, touch.z, hit.z);
        log->push_back(text);
    }
    void OnInputChange(std::optional<engine::Vec3> hit, engine::Vec3) override {
        char text[32];
        // The 0 for a missing hit is never logged, because the next line then picks the fixed
        // text.
        std::snprintf(text, sizeof text, "change at z %.1f", hit ? hit->z : 0.f);
        log->push_back(hit ? text : "change nowhere");
    }
    void OnStopTouch() override { log->push_back("stop"); }
};

// The input scene's camera looks along +Z from the origin; boxes of size 1 stand in front.
class InputInteractionsControllerTest : public ::testing::Test {
protected:
    InputInteractionsControllerTest() {
        engine::SceneObject& o = scene.world.CreateObject("Interactions");
        interactions = &o.AddComponent<InputInteractionsController>([&](InputInteractionsController& c) {
            c.currentCamera = scene.currentCamera;
            c.playerInput = scene.playerInput;
            // The mask has one bit per layer, so layer 9 gives 1 << 9 = 512, while SetLayer takes
            // the index itself.
            c.interactionLayer = 1u << kInteractive;
        });
        scene.Frame();
    }
    // The front face lies half a unit before the centre, so a box at z 10 is hit at z 9.5.
    engine::SceneObject& Box(const std::string& name, engine::Vec3 position, int layer = kInteractive) {
        engine::SceneObject& o = scene.world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<engine::BoxCollider>();
        return o;
    }
    RecordingInteraction& Recording(engine::SceneObject& o) {
        return o.AddComponent<RecordingInteraction>([&](RecordingInteraction& r) { r.log = &log; });
    }
    Lines Take() {
        Lines out;
        out.swap(log);
        return out;
    }

    static constexpr int kInteractive = 9;
    static constexpr engine::Vec2 kCentre{0.5f, 0.5f};
    static constexpr engine::Vec2 kAside{0.9f, 0.9f};  // the ray misses every box
    test::InputTestScene scene;
    InputInteractionsController* interactions = nullptr;
    Lines log;
};

// The collider sits on the wheel and the controller on the cart, so the hit has to be resolved up
// the transform hierarchy. The release ends the touch although the finger is far from where it
// went down.
TEST_F(InputInteractionsControllerTest, APressOnAChildRunsItsParentsReactionsOnce) {
    engine::SceneObject& cart = scene.world.CreateObject("Cart");
    engine::SceneObject& wheel = Box("Wheel", {0, 0, 10});
    wheel.GetTransform().SetParent(&cart.GetTransform());
    cart.AddComponent<BasicInputInteractionController>([&](BasicInputInteractionController& c) {
        c.onTouchAction.callbackEvent.AddPersistentListener([&] { log.push_back("touch"); });
        c.onStopTouchAction.callbackEvent.AddPersistentListener([&] { log.push_back("stop"); });
    });
    scene.Press(kCentre);
    scene.Move({0.52f, 0.5f});
    scene.Move({0.9f, 0.5f});
    EXPECT_EQ(Take(), (Lines{"touch"}));
    scene.Release({0.9f, 0.5f});
    EXPECT_EQ(Take(), (Lines{"stop"}));
}

TEST_F(InputInteractionsControllerTest, TheControllerHearsEveryChangeUntilTheRelease) {
    Recording(Box("Crate", {0, 0, 10}));
    // The wall has no controller, yet the crate's log reports z 19.5: the crate keeps the touch
    // while the hit follows the ray.
    Box("Wall", {3, 0, 20});
    scene.Press(kCentre);
    scene.Move({0.51f, 0.5f});
    scene.Move(kAside);  // nothing hit: a change without a point
    // The ray to x 3 at z 19.5 is at about x 1.46 when z is 9.5, past the crate's edge at 0.5, so
    // it reaches the wall.
    const engine::Vec2 onWall(scene.camera->WorldToViewportPoint({3, 0, 19.5f}));  // another object of the layers
    scene.Move(onWall);
    scene.Release(onWall);
    EXPECT_EQ(Take(), (Lines{"touch (0.50, 0.50, 0) at z 9.5", "change at z 9.5", "change nowhere", "change at z 19.5",
                             "stop"}));
}

TEST_F(InputInteractionsControllerTest, APressThatStartsElsewhereNeverBecomesAnInteraction) {
    Recording(Box("Crate", {0, 0, 10}));
    // If the mask were ignored, this box would be met first, at z 4.5 instead of the 9.5 expected
    // below.
    Recording(Box("Plain", {0, 0, 5}, 0));  // off the interaction layers: rays pass through it
    scene.Press(kAside);
    scene.Move(kCentre);  // sliding onto the crate starts nothing
    scene.Release(kCentre);
    EXPECT_TRUE(Take().empty());
    scene.Press(kCentre);  // the next press tries again
    scene.Release(kCentre);
    EXPECT_EQ(Take(), (Lines{"touch (0.50, 0.50, 0) at z 9.5", "stop"}));
}

TEST_F(InputInteractionsControllerTest, OnlyTheNearestHitCounts) {
    Recording(Box("Crate", {0, 0, 10}));
    // Its front at z 4.5 covers the crate, and the search must not go on to the controller behind
    // it.
    Box("Screen", {0, 0, 5});  // on the layers, no controller
    scene.Press(kCentre);
    scene.Release(kCentre);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(interactions->CurrentInputInteractionController(), nullptr);
}

TEST_F(InputInteractionsControllerTest, ADestroyedControllerEndsTheInteractionSilently) {
    engine::SceneObject& crate = Box("Crate", {0, 0, 10});
    Recording(crate);
    scene.Press(kCentre);
    scene.world.Destroy(crate);
    scene.Frame();  // destruction comes at the end of the frame
    scene.Move({0.52f, 0.5f});
    scene.Release({0.52f, 0.5f});
    EXPECT_EQ(Take(), (Lines{"touch (0.50, 0.50, 0) at z 9.5"}));

    // A new press must find a new controller after the old one is gone; this front face is at 12 -
    // 0.5 = 11.5.
    Recording(Box("Other", {0, 0, 12}));
    scene.Press(kCentre);
    scene.Release(kCentre);
    EXPECT_EQ(Take(), (Lines{"touch (0.50, 0.50, 0) at z 11.5", "stop"}));
}

TEST_F(InputInteractionsControllerTest, WithoutACameraNothingIsHit) {
    Recording(Box("Crate", {0, 0, 10}));
    scene.currentCamera->SetValue(nullptr);
    scene.Press(kCentre);
    scene.Release(kCentre);
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputInteractionsControllerTest, ADestroyedFollowerNoLongerRays) {
    Recording(Box("Crate", {0, 0, 10}));
    scene.world.Destroy(*interactions);
    // The component lives until this frame ends, so the press has to come after it, and the
    // interactions pointer must not be used from here on.
    scene.Frame();
    scene.Press(kCentre);
    scene.Release(kCentre);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace game
