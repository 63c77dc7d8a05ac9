#pragma once
// A 1000 x 2000 pixel screen seen through one full-screen camera, the shared input asset and
// the component that samples the first touch into it. Fingers are injected through the
// engine's input system; Touch and StopTouch are what the press element would call.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "game/framework/CameraVariable.h"
#include "game/input/InputController.h"
#include "game/input/InputVariable.h"

namespace game::test {

struct InputTestScene {
    static constexpr float kWidth = 1000, kHeight = 2000;

    engine::World world;
    int savedWidth = engine::Screen::Width(), savedHeight = engine::Screen::Height();
    engine::Camera* camera = nullptr;
    CameraVariable* currentCamera = nullptr;
    InputVariable* playerInput = nullptr;
    InputController* inputController = nullptr;

    InputTestScene() {
        engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        camera = &world.CreateObject("Main Camera").AddComponent<engine::Camera>();
        currentCamera = &world.CreateAsset<CameraVariable>(
            "CurrentCamera", [&](CameraVariable& v) { v.initialValue = camera; });
        playerInput = &world.CreateAsset<InputVariable>("PlayerInput");
        inputController = &world.CreateObject("Input").AddComponent<InputController>([&](InputController& c) {
            c.playerInput = playerInput;
            c.currentCamera = currentCamera;
        });
    }
    ~InputTestScene() { engine::Screen::SetSize(savedWidth, savedHeight); }

    engine::InputSystem& Input() { return world.System<engine::InputSystem>(); }
    static engine::Vec2 Pixels(engine::Vec2 viewport) { return {viewport.x * kWidth, viewport.y * kHeight}; }

    void Frame() { world.Tick(0.02f); }
    // The finger goes down at a viewport point and the press element takes it.
    void Press(engine::Vec2 viewport, int finger = 0) {
        Input().InjectTouchDown(finger, Pixels(viewport));
        Frame();
        inputController->Touch();
    }
    void Move(engine::Vec2 viewport, int finger = 0) {
        Input().InjectTouchMove(finger, Pixels(viewport));
        Frame();
    }
    void Release(engine::Vec2 viewport, int finger = 0) {
        Input().InjectTouchUp(finger, Pixels(viewport));
        Frame();
        inputController->StopTouch();
    }
};

// Writes what every notification of the asset shows, e.g. "(0.50, 0.50) up, was up".
struct InputNotes {
    std::vector<std::string> notes;
    InputVariable* input = nullptr;

    explicit InputNotes(InputVariable& variable) : input(&variable) {
        input->AddOnChangeCallback(this, [this] { notes.push_back(Describe()); });
    }
    ~InputNotes() { input->RemoveOnChangeCallback(this); }
    std::string Describe() const {
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f) %s, was %s", input->TouchPosition().x,
                      input->TouchPosition().y, input->IsTouching() ? "down" : "up",
                      input->PreviousIsTouching() ? "down" : "up");
        return text;
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(notes);
        return out;
    }
};

}  // namespace game::test
