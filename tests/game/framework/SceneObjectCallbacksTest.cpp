/*
 * Checks that SceneObjectCallbacks calls its four lists at the matching moments of an object's
 * life, passing the object itself, and that empty lists cause no errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/SceneObjectCallbacks.h"

using namespace engine;
using namespace game;

namespace {

TEST(SceneObjectCallbacksTest, EachListHearsItsMomentWithTheObject) {
    World world;
    std::vector<std::string> calls;
    SceneObject& o = world.CreateObject("Watched");
    // Inactive while the component is added, so the subscriptions are in place before the first
    // enabling.
    o.SetActive(false);
    auto& c = o.AddComponent<SceneObjectCallbacks>();
    auto note = [&](const char* moment) {
        return [&calls, moment](SceneObject& who) { calls.push_back(std::string(moment) + ":" + who.Name()); };
    };
    c.onStart.Add(nullptr, note("start"));
    c.onEnable.Add(nullptr, note("enable"));
    c.onDisable.Add(nullptr, note("disable"));
    c.onDestroy.Add(nullptr, note("destroy"));
    o.SetActive(true);
    world.Tick(0.02f);
    o.SetActive(false);
    // Enabling again repeats the enable call but not start, which comes once.
    o.SetActive(true);
    world.Tick(0.02f);
    // Still active when destroyed, so disable is heard before destroy.
    world.Destroy(o);
    world.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enable:Watched", "start:Watched", "disable:Watched", "enable:Watched",
                                               "disable:Watched", "destroy:Watched"}));
}

TEST(SceneObjectCallbacksTest, EmptyListsAreQuiet) {
    World world;
    LogCapture logs;
    SceneObject& o = world.CreateObject("Watched");
    o.AddComponent<SceneObjectCallbacks>();
    world.Tick(0.02f);
    world.DestroyImmediate(o);
    EXPECT_TRUE(logs.Texts("error").empty());
}

}  // namespace
