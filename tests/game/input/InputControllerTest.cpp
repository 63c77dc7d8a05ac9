/*
 * Drives InputController with injected fingers and checks what lands in the shared player input
 * asset. InputTestScene supplies the world, camera, controller and finger helpers; InputNotes
 * gives one line per notification with the position, the press state now and the one before. Notes
 * are attached after the set-up steps, so that those are not counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InputTestScene.h"
#include "engine/core/World.h"
#include "game/input/InputTouchController.h"

using namespace engine;
using namespace game;
using game::test::InputNotes;
using game::test::InputTestScene;

namespace {

TEST(InputControllerTest, APressTellsThePositionFirstThenThePress) {
    InputTestScene scene;
    // This earlier tap leaves a known last position and a released state, so the next press has
    // both to change.
    scene.Press({0.2f, 0.7f});
    scene.Release({0.2f, 0.7f});
    InputNotes notes(*scene.playerInput);

    scene.Press({0.5f, 0.5f});

    // The position arrives while the state is still up, so whoever reacts to the press can already
    // read where it happened.
    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"(0.50, 0.50) up, was down", "(0.50, 0.50) down, was up"}));
    EXPECT_EQ(scene.playerInput->PreviousTouchPosition(), Vec2(0.2f, 0.7f));
}

struct WhilePressedCase {
    const char* name;
    std::function<void(InputTestScene&, InputNotes&)> act;  // may drop notes of its set-up
    std::vector<std::string> notes;
};

TEST(InputControllerTest, WhilePressedOnlyTheFirstFingersRealMovesNotify) {
    // Each act starts with a finger down at (0.5, 0.5). The move below the tolerance shifts x by
    // 4e-6, a squared distance of 1.6e-11: a different float, but too small to count as a move.
    const std::vector<WhilePressedCase> cases = {
        {"a move notifies once in its frame",
         [](InputTestScene& s, InputNotes&) {
             s.Move({0.6f, 0.5f});
             s.Frame();
         },
         {"(0.60, 0.50) down, was up"}},
        {"a move below the vector tolerance notifies nobody",
         [](InputTestScene& s, InputNotes&) { s.Move({0.5f + 4e-6f, 0.5f}); }, {}},
        {"a second Touch at the same place notifies nobody",
         [](InputTestScene& s, InputNotes&) { s.inputController->Touch(); }, {}},
        {"a second Touch elsewhere tells only the position",
         [](InputTestScene& s, InputNotes& n) {
             // Moves the recorded position away from the finger, which stays at (0.5, 0.5), and
             // the note for that is dropped. Touch then reads the finger again and puts the
             // position back, with the press state unchanged.
             s.playerInput->SetTouchPosition({0.1f, 0.1f});
             n.Take();
             s.inputController->Touch();
         },
         {"(0.50, 0.50) down, was up"}},
        {"a second finger is not followed",
         [](InputTestScene& s, InputNotes&) {
             s.Input().InjectTouchDown(7, InputTestScene::Pixels({0.9f, 0.9f}));
             s.Frame();
             s.Move({0.1f, 0.1f}, 7);
         },
         {}},
        {"the first finger is still followed beside a second one",
         [](InputTestScene& s, InputNotes&) {
             s.Input().InjectTouchDown(7, InputTestScene::Pixels({0.9f, 0.9f}));
             s.Frame();
             s.Move({0.3f, 0.5f}, 0);
         },
         {"(0.30, 0.50) down, was up"}},
        {"a release tells the press only, where the finger came up",
         [](InputTestScene& s, InputNotes&) { s.Release({0.5f, 0.5f}); }, {"(0.50, 0.50) up, was down"}},
        {"StopTouch while not pressed notifies nobody",
         [](InputTestScene& s, InputNotes& n) {
             // The release's own note is taken away, so anything left would come from StopTouch.
             s.Release({0.5f, 0.5f});
             n.Take();
             s.inputController->StopTouch();
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputTestScene scene;
        scene.Press({0.5f, 0.5f});
        InputNotes notes(*scene.playerInput);
        c.act(scene, notes);
        EXPECT_EQ(notes.Take(), c.notes);
    }
}

TEST(InputControllerTest, NothingIsSampledWithoutARecordedPress) {
    InputTestScene scene;
    scene.Press({0.2f, 0.3f});
    scene.Release({0.2f, 0.3f});
    InputNotes notes(*scene.playerInput);

    // The finger is on the screen but the press element never took it.
    scene.Input().InjectTouchDown(0, InputTestScene::Pixels({0.8f, 0.8f}));
    scene.Frame();
    scene.Move({0.9f, 0.9f});

    EXPECT_TRUE(notes.Take().empty());
    EXPECT_EQ(scene.playerInput->TouchPosition(), Vec2(0.2f, 0.3f));
}

TEST(InputControllerTest, PositionsAreInTheViewportOfTheCurrentCamera) {
    InputTestScene scene;
    // A press at 0.75 of the screen width lies (0.75 - 0.5) / 0.5 = 0.5 across this viewport; the
    // height is full, so 0.25 stays 0.25.
    scene.camera->rect = Rect{0.5f, 0, 0.5f, 1};  // the right half of the screen

    scene.Press({0.75f, 0.25f});

    EXPECT_FLOAT_EQ(scene.playerInput->TouchPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(scene.playerInput->TouchPosition().y, 0.25f);
}

TEST(InputControllerTest, APressWithNothingToReadIsRecordedWhereTheLastOneWas) {
    const std::vector<std::pair<const char*, std::function<void(InputTestScene&)>>> cases = {
        {"no finger on the screen", [](InputTestScene&) {}},
        {"no camera",
         [](InputTestScene& s) {
             s.world.DestroyImmediate(s.camera->Owner());
             // A finger is really down here, so the missing camera is the only reason that no
             // position can be read.
             s.Input().InjectTouchDown(0, InputTestScene::Pixels({0.9f, 0.9f}));
             s.Frame();
         }},
    };
    for (const auto& [name, prepare] : cases) {
        SCOPED_TRACE(name);
        InputTestScene scene;
        scene.Press({0.2f, 0.3f});
        scene.Release({0.2f, 0.3f});
        scene.Frame();
        prepare(scene);
        InputNotes notes(*scene.playerInput);

        scene.inputController->Touch();
        scene.Frame();

        EXPECT_EQ(notes.Take(), (std::vector<std::string>{"(0.20, 0.30) down, was up"}));
    }
}

TEST(InputControllerTest, APressLeftInTheAssetEndsBeforeTheFirstFrame) {
    InputTestScene scene;
    // The asset says pressed though no finger is down. The first frame clears it with a single
    // note, at (0, 0) because no press has set a position yet.
    scene.playerInput->SetIsTouching(true);
    InputNotes notes(*scene.playerInput);

    scene.Frame();

    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"(0.00, 0.00) up, was down"}));
}

TEST(InputControllerTest, ASceneChangeEndsThePressAndTheNextSceneDoesNotResumeIt) {
    InputTestScene scene;
    std::vector<std::string> events;
    // A null scene means the active one. The controllers of both scenes write to the same
    // `events`, so a press resumed after the change would add a second "touch".
    auto addTouchController = [&](Scene* into) {
        auto init = [&](InputTouchController& c) {
            c.playerInput = scene.playerInput;
            c.onTouch.callbackEvent.AddPersistentListener([&] { events.push_back("touch"); });
            c.onRelease.callbackEvent.AddPersistentListener([&] { events.push_back("release"); });
        };
        SceneObject& o = into ? scene.world.CreateObjectIn(*into, "Touch") : scene.world.CreateObject("Touch");
        o.AddComponent<InputTouchController>(init);
    };
    addTouchController(nullptr);
    // The next scene's controllers use the same assets as the first, so a press left in them would
    // carry over.
    const int next = scene.world.RegisterScene("next", [&](Scene& s) {
        scene.world.CreateObjectIn(s, "Input").AddComponent<InputController>([&](InputController& c) {
            c.playerInput = scene.playerInput;
            c.currentCamera = scene.currentCamera;
        });
        addTouchController(&s);
    });
    scene.Frame();
    scene.Press({0.5f, 0.5f});
    scene.Frame();
    InputNotes notes(*scene.playerInput);

    scene.world.LoadSceneNow(next);
    scene.Frame();
    // The finger was never lifted and moves on in the new scene, but with no recorded press it is
    // not sampled.
    scene.Move({0.6f, 0.6f});

    EXPECT_EQ(notes.Take(), (std::vector<std::string>{"(0.50, 0.50) up, was down"}));
    EXPECT_EQ(events, (std::vector<std::string>{"touch", "release"}));
    EXPECT_FALSE(scene.playerInput->IsTouching());
}

}  // namespace
