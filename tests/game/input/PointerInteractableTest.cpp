#include "game/input/PointerInteractable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// One 1000 x 2000 screen: an overlay button over the bottom half, and a crate seen in the
// top half through a camera with a physics raycaster.
class PointerInteractableTest : public ::testing::Test {
protected:
    PointerInteractableTest() {
        engine::Screen::SetSize(1000, 2000);
        engine::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& button = world.CreateObject("Button", &canvas.GetTransform());
        button.AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.SetAnchors({0, 0}, {0, 0});
            r.SetPivot({0, 0});
            r.SetSizeDelta({1000, 1000});
            r.SetAnchoredPosition({0, 0});
        });
        button.AddComponent<engine::Image>();
        uiElement = &Interactable(button, "button");

        engine::SceneObject& eye = world.CreateObject("Eye");
        eye.AddComponent<engine::Camera>();
        eye.AddComponent<engine::PhysicsRaycaster>();
        engine::SceneObject& crate = world.CreateObject("Crate");
        crate.GetTransform().SetPosition({0, 4, 10});
        crate.AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = engine::Vec3(3); });
        sceneElement = &Interactable(crate, "crate");
        world.System<engine::EventSystem>();
    }
    ~PointerInteractableTest() override { engine::Screen::SetSize(savedWidth, savedHeight); }

    PointerInteractable& Interactable(engine::SceneObject& o, std::string name) {
        return o.AddComponent<PointerInteractable>([&](PointerInteractable& p) {
            p.onPointerDown.AddPersistentListener([this, name] { log.push_back(name + " down"); });
            p.onPointerUp.AddPersistentListener([this, name] { log.push_back(name + " up"); });
        });
    }
    engine::InputSystem& Input() { return world.System<engine::InputSystem>(); }
    void Down(engine::Vec2 p) {
        Input().InjectTouchDown(0, p);
        world.Tick(0.02f);
    }
    void Move(engine::Vec2 p) {
        Input().InjectTouchMove(0, p);
        world.Tick(0.02f);
    }
    void Up(engine::Vec2 p) {
        Input().InjectTouchUp(0, p);
        world.Tick(0.02f);
    }
    Lines Take() {
        Lines out;
        out.swap(log);
        return out;
    }

    int savedWidth = engine::Screen::Width(), savedHeight = engine::Screen::Height();
    engine::World world;
    Lines log;
    PointerInteractable* uiElement = nullptr;
    PointerInteractable* sceneElement = nullptr;
    static constexpr engine::Vec2 kOnButton{500, 500}, kOnCrate{500, 1500}, kNowhere{50, 1950};
};

TEST_F(PointerInteractableTest, ATapRunsDownThenUpAndTheLiftedFingerLeavingUpAgain) {
    for (auto [where, name] : {std::pair{kOnButton, "button"}, {kOnCrate, "crate"}}) {
        Down(where);
        EXPECT_TRUE((name == std::string("button") ? uiElement : sceneElement)->IsInteracting());
        Up(where);  // the lifted finger also leaves the element, which reports an end too
        const std::string n = name;
        EXPECT_EQ(Take(), (Lines{n + " down", n + " up", n + " up"}));
    }
}

TEST_F(PointerInteractableTest, LeavingTheElementEndsThePressAndComingBackStartsNothing) {
    Down(kOnCrate);
    Move(kNowhere);  // exit
    Move(kOnCrate);  // enter, no longer interacting
    Up(kOnCrate);    // up still goes to the pressed element, then the finger leaves it
    EXPECT_EQ(Take(), (Lines{"crate down", "crate up", "crate up", "crate up"}));
    EXPECT_FALSE(sceneElement->IsInteracting());
}

// The element's own rules, event by event: D down, U up, E enter, X exit. Every exit
// reports an end; an enter starts the press again only while one is under way.
TEST_F(PointerInteractableTest, EachPointerEventAndWhatItRuns) {
    struct Case {
        const char* events;
        const char* runs;
    };
    const Case cases[] = {
        {"DXEU", "DUU"},  // leaving ends the press, coming back starts nothing, up still ends
        {"EX", "U"},      // passing over reports an end
        {"DUX", "DUU"},   // the lifted finger leaving reports a second end
        {"DEUE", "DDU"},  // an enter during the press starts it again
        {"E", ""},
    };
    for (const Case& c : cases) {
        std::string runs;
        PointerInteractable& p = world.CreateObject("Element").AddComponent<PointerInteractable>([&](PointerInteractable& i) {
            i.onPointerDown.AddPersistentListener([&runs] { runs += 'D'; });
            i.onPointerUp.AddPersistentListener([&runs] { runs += 'U'; });
        });
        engine::PointerEventData data;
        for (const char* e = c.events; *e; ++e) {
            switch (*e) {
                case 'D': p.OnPointerDown(data); break;
                case 'U': p.OnPointerUp(data); break;
                case 'E': p.OnPointerEnter(data); break;
                case 'X': p.OnPointerExit(data); break;
            }
        }
        EXPECT_EQ(runs, c.runs) << c.events;
    }
}

TEST_F(PointerInteractableTest, AHoverWithoutAPressReportsAnEndOnLeaving) {
    Input().InjectMouse(kOnCrate, 0);
    world.Tick(0.02f);
    EXPECT_TRUE(Take().empty());
    Input().InjectMouse(kNowhere, 0);
    world.Tick(0.02f);
    EXPECT_EQ(Take(), (Lines{"crate up"}));
}

TEST_F(PointerInteractableTest, EnablingForgetsAPressInProgress) {
    Down(kOnButton);
    uiElement->SetEnabled(false);
    uiElement->SetEnabled(true);
    EXPECT_FALSE(uiElement->IsInteracting());
}

}  // namespace
}  // namespace game
