/*
 * Checks how CameraController publishes the real camera through a CameraVariable and turns a
 * framing into virtual camera priorities. The fixture fills the controller's table with rows that
 * pair a CameraTypeVariable key with a VirtualCamera. SwitchCamera writes priorities at once,
 * while CameraBrain picks its active camera from them during a later tick. Tests that read
 * priorities therefore need no tick after a switch, but tests that ask the brain do.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraTypeVariable.h"
#include "game/framework/CameraVariable.h"

using namespace engine;
using namespace game;

namespace {

// The real camera and three framings: "Run" on A, "Finish" on B and C, "Menu" on none.
struct CameraControllerTest : ::testing::Test {
    // Declared first because the members below are references to things this world creates, so it
    // has to be built before them.
    World world;
    CameraTypeVariable& run = world.CreateAsset<CameraTypeVariable>("Run");
    CameraTypeVariable& finish = world.CreateAsset<CameraTypeVariable>("Finish");
    CameraTypeVariable& menu = world.CreateAsset<CameraTypeVariable>("Menu");
    CameraVariable& currentCamera = world.CreateAsset<CameraVariable>("CurrentCamera");
    VirtualCamera& a = world.CreateObject("A").AddComponent<VirtualCamera>();
    VirtualCamera& b = world.CreateObject("B").AddComponent<VirtualCamera>();
    VirtualCamera& c = world.CreateObject("C").AddComponent<VirtualCamera>();
    SceneObject& real = world.CreateObject("Main Camera");
    Camera& camera = real.AddComponent<Camera>();
    CameraBrain& brain = real.AddComponent<CameraBrain>();
    int published = 0;
    CameraController* controller = nullptr;

    CameraControllerTest() {
        // Subscribed before the controller is added, so the publication made while the component
        // is being enabled is counted too.
        currentCamera.AddOnChangeCallback(this, [this] { ++published; });
        controller = &real.AddComponent<CameraController>([this](CameraController& cc) {
            cc.currentCamera = &currentCamera;
            cc.defaultVCam = &run;
            // The first element spells out std::pair so the list's type can be deduced, and the
            // braced ones convert to it. `finish` is listed twice on purpose, giving one key two
            // cameras.
            for (auto [key, vCam] : {std::pair{&run, &a}, {&finish, &b}, {&finish, &c}}) {
                SerializedVirtualCamerasKey entry;
                entry.Key = key;
                entry.vCam = vCam;
                cc.virtualCameras.values.push_back(entry);
            }
        });
    }
    std::vector<int> Priorities() const { return {a.priority, b.priority, c.priority}; }
};

TEST_F(CameraControllerTest, PublishesTheCameraWhenEnabledAndStartsOnTheDefaultFraming) {
    EXPECT_EQ(currentCamera.Value(), &camera);
    EXPECT_EQ(published, 1);
    // 10 is the priority the cameras have until something switches them, so it shows that enabling
    // alone leaves them untouched.
    EXPECT_EQ(Priorities(), (std::vector<int>{10, 10, 10})) << "no switch before Start";

    world.Tick(0.02f);
    EXPECT_EQ(Priorities(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);

    // Empties the variable first. Otherwise the camera left from the first publication would
    // satisfy the check below even if enabling published nothing.
    currentCamera.SetValue({});
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(currentCamera.Value(), &camera) << "published again at every enabling";
}

TEST_F(CameraControllerTest, SwitchGivesTheFramingsCamerasPriorityOneAndAllOthersZero) {
    struct Case {
        const char* what;
        CameraTypeVariable* framing;
        std::vector<int> priorities;
    };
    // The rows share one controller and run in order, so each starts from the priorities the row
    // before left. The last one, for example, has to raise A from 0 to 1 after `menu` has set all
    // three to 0.
    const Case cases[] = {
        {"two rows with one key", &finish, {0, 1, 1}},
        {"null means the default", nullptr, {1, 0, 0}},
        {"a framing without a row", &menu, {0, 0, 0}},
        {"one row", &run, {1, 0, 0}},
    };
    // Lets Start make its switch to the default before the rows begin.
    world.Tick(0.02f);
    for (const Case& k : cases) {
        controller->SwitchCamera(k.framing);
        EXPECT_EQ(Priorities(), k.priorities) << k.what;
    }
}

TEST_F(CameraControllerTest, TheBrainFollowsTheSwitchedFraming) {
    world.Tick(0.02f);
    // B and C would both get priority 1. Hiding C leaves B as the single candidate, so the result
    // doesn't depend on how the brain breaks a tie.
    c.Owner().SetActive(false);
    controller->SwitchCamera(&finish);
    world.Tick(0.02f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &b);
    controller->SwitchCamera(nullptr);
    world.Tick(0.02f);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &a);
}

TEST_F(CameraControllerTest, ADestroyedCameraInTheTableIsSkipped) {
    // The table row for B stays in place and now refers to a destroyed camera. The loop has to
    // pass over it and still reach C in the row after. There has been no tick yet, so A drops from
    // 10 straight to 0.
    world.DestroyImmediate(b.Owner());
    controller->SwitchCamera(&finish);
    EXPECT_EQ(a.priority, 0);
    EXPECT_EQ(c.priority, 1);
}

}  // namespace
