/*
 * Exercises loading by build index and reloading through SceneLoader in a world with two
 * registered scenes. The fixture's scene builders count each build and place a loader and a
 * Reaction, so a test can call the loader directly or from inside Tick. Tests must load a scene
 * first, since the lookups have nothing to find before that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "game/framework/IntVariable.h"
#include "game/framework/SceneLoader.h"

using namespace engine;
using namespace game;

namespace {

// Runs a reaction once, from inside a frame, as a wired event would.
struct Reaction : Component {
    std::function<void()> run;
    void Update() override {
        // Moved to a local and cleared before the call, so the function outlives this component if
        // the load destroys it, and the call may set a new `run`.
        if (auto f = std::move(run)) {
            run = nullptr;
            f();
        }
    }
};

// Two scenes in the build, each with a loader; counts how often each was built.
struct SceneLoaderTest : ::testing::Test {
    World world;
    LogCapture logs;
    int builds[2] = {0, 0};
    IntVariable& level = world.CreateAsset<IntVariable>("CurrentLevel", [](IntVariable& v) { v.initialValue = 1; });

    SceneLoaderTest() {
        for (int i = 0; i < 2; ++i)
            world.RegisterScene(i == 0 ? "Menu" : "Race", [this, i](Scene& scene) {
                ++builds[i];
                scene.CreateObject("Loader").AddComponent<SceneLoader>();
                scene.CreateObject("Reaction").AddComponent<Reaction>();
            });
    }
    // Looked up anew at each call, because a load replaces the object.
    SceneLoader& Loader() { return *world.FindObjectOfType<SceneLoader>(); }
    Reaction& InFrame() { return *world.FindObjectOfType<Reaction>(); }
};

TEST_F(SceneLoaderTest, ReloadBuildsTheActiveSceneAgainAndKeepsAssetsAndPersistentObjects) {
    world.LoadSceneNow(1);
    SceneObject& kept = world.CreateObject("Save");
    world.DontDestroyOnLoad(kept);
    // A Ref turns false once its object is gone, which is how the test tells the kept object from
    // the replaced loader.
    Ref<SceneObject> keptRef(kept);
    Ref<SceneLoader> before(Loader());
    level.SetValue(7);

    InFrame().run = [this] { Loader().ReloadCurrentScene(); };
    world.Tick(0.02f);

    EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(builds[0], 0);
    EXPECT_EQ(builds[1], 2);
    EXPECT_FALSE(before) << "the old scene's objects are gone";
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(level.Value(), 7) << "data assets are not reset by a scene load";
}

TEST_F(SceneLoaderTest, LoadSceneReplacesTheActiveSceneByBuildIndex) {
    world.LoadSceneNow(1);
    Loader().LoadScene(0);
    EXPECT_EQ(world.ActiveScene().BuildIndex(), 0);
    EXPECT_EQ(world.ActiveScene().Name(), "Menu");
    Loader().ReloadCurrentScene();
    EXPECT_EQ(world.ActiveScene().BuildIndex(), 0);
    EXPECT_EQ(builds[0], 2);
}

TEST_F(SceneLoaderTest, AnIndexOutsideTheBuildFailsTheCallAndTheFrameGoesOn) {
    world.LoadSceneNow(1);
    // 2 is one past the last valid index and -1 lies below the first. Nothing is rebuilt: the
    // count stays 1, and the second pass still finds a Reaction to run.
    for (int index : {2, -1}) {
        InFrame().run = [this, index] { Loader().LoadScene(index); };
        EXPECT_NO_THROW(world.Tick(0.02f));
        EXPECT_TRUE(logs.Contains("Scene with build index " + std::to_string(index) + " is not in the build."));
        EXPECT_EQ(world.ActiveScene().BuildIndex(), 1);
        EXPECT_EQ(builds[1], 1);
    }
}

}  // namespace
