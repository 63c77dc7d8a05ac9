/*
 * Checks a component that initialises the app events service once and reports an activation at
 * start-up and on each resume from pause. It also has to outlive scene loads, which it does by
 * moving itself to the root of the hierarchy. The recording service can finish its initialisation
 * at once or hold it until CompleteInit, which lets the tests place a pause or the component's
 * destruction in between. The service counts activations, while the reactions counter shows
 * whether the component's own event ran.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/services/RecordingAppEvents.h"
#include "engine/services/Services.h"
#include "game/framework/AppEventsActivation.h"

using namespace engine;
using namespace game;

namespace {

struct AppEventsActivationTest : ::testing::Test {
    World world;
    RecordingAppEvents* appEvents = nullptr;
    int reactions = 0;

    AppEventsActivationTest() {
        // An empty scene at index 0, so that the tests have something to load in place of the
        // current one.
        world.RegisterScene("Race", [](Scene&) {});
        auto fake = std::make_unique<RecordingAppEvents>();
        appEvents = fake.get();
        Services::Install(std::move(fake));
    }
    ~AppEventsActivationTest() override { Services::ResetAll(); }

    AppEventsActivation& Create(Transform* parent = nullptr) {
        return world.CreateObject("AppEvents", parent).AddComponent<AppEventsActivation>([this](AppEventsActivation& a) {
            // The listener is added during set-up because activation may happen while the
            // component is being added, and that first reaction must be counted.
            a.onActivated.callbackEvent.AddPersistentListener([this] { ++reactions; });
        });
    }
};

TEST_F(AppEventsActivationTest, ReportsStartUpAndEveryResumeButNoPauseAndSurvivesSceneLoads) {
    SceneObject& parent = world.CreateObject("Services");
    // A Ref can be asked later whether the component still exists, which a plain reference could
    // not tell after the scene load.
    Ref<AppEventsActivation> activation(Create(&parent.GetTransform()));
    EXPECT_EQ(activation->GetTransform().Parent(), nullptr) << "moved to the root";
    EXPECT_EQ(appEvents->initCalls, 1);
    EXPECT_EQ(appEvents->activations, 1);
    EXPECT_EQ(reactions, 1);

    world.SetApplicationPaused(true);
    // Still one: going into pause reports nothing, only coming back does.
    EXPECT_EQ(appEvents->activations, 1);
    world.SetApplicationPaused(false);
    EXPECT_EQ(appEvents->activations, 2);
    EXPECT_EQ(reactions, 2);
    EXPECT_EQ(appEvents->initCalls, 1) << "initialised once";

    world.LoadSceneNow(0);
    EXPECT_TRUE(activation);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(appEvents->activations, 3);
}

TEST_F(AppEventsActivationTest, BuiltByASceneItOutlivesThatScene) {
    const int boot = world.RegisterScene("Boot", [this](Scene& scene) {
        SceneObject& services = scene.CreateObject("Services");
        scene.CreateObject("AppEvents", &services.GetTransform()).AddComponent<AppEventsActivation>(
            [this](AppEventsActivation& a) { a.onActivated.callbackEvent.AddPersistentListener([this] { ++reactions; }); });
    });
    world.LoadSceneNow(boot);
    // The scene built the component itself, so the test has to look it up after the load.
    Ref<AppEventsActivation> activation(world.FindObjectOfType<AppEventsActivation>());
    ASSERT_TRUE(activation);
    EXPECT_EQ(reactions, 1);
    world.LoadSceneNow(0);
    EXPECT_TRUE(activation);
    EXPECT_EQ(world.ActiveScene().Find("Services"), nullptr) << "its old parent went with the scene";
}

TEST_F(AppEventsActivationTest, ResumesDuringASlowInitialisationWaitForIt) {
    // Must be set before Create, because initialisation begins as the component is added.
    appEvents->completeAtOnce = false;
    AppEventsActivation& activation = Create();
    EXPECT_TRUE(activation.IsInitializing());
    EXPECT_EQ(appEvents->activations, 0);

    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(appEvents->initCalls, 1) << "no second initialisation";
    EXPECT_EQ(reactions, 0);

    appEvents->CompleteInit();
    EXPECT_FALSE(activation.IsInitializing());
    // One and not two: the resume that came during initialisation is covered by this activation
    // and adds none of its own.
    EXPECT_EQ(appEvents->activations, 1);
    EXPECT_EQ(reactions, 1);

    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_EQ(appEvents->activations, 2);
    EXPECT_EQ(appEvents->initCalls, 1);
}

TEST_F(AppEventsActivationTest, AnInitialisationEndingAfterTheComponentIsGoneRunsNoReaction) {
    appEvents->completeAtOnce = false;
    AppEventsActivation& activation = Create();
    world.DestroyImmediate(activation.Owner());
    // The service's completion arrives with its component already destroyed; it may still report
    // the activation but must not touch the component's event.
    appEvents->CompleteInit();
    EXPECT_EQ(appEvents->activations, 1) << "the app did activate";
    EXPECT_EQ(reactions, 0);
}

}  // namespace
