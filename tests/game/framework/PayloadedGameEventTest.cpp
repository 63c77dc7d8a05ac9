/*
 * Checks what a raise does before it returns: listeners get the value in the order they were
 * added, then onInvoke runs, and an event with logOnRaise set writes one info line. Hand-made
 * listeners stand in for components, so no tick is needed between a raise and its check. The
 * captured log shows how each payload type is written, including a reference that is empty or
 * whose object is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/PayloadedGameEvent.h"

using namespace engine;
using namespace game;

namespace {

// A listener outside any scene: notes when an event hands it a value.
struct HandedListener : IGameEventListener, IPayloadedGameEventListener<int> {
    // Points at the fixture's record and does not own it, so several listeners can share one
    // record and their relative order can be checked.
    std::vector<std::string>* calls;
    std::string name;
    HandedListener(std::vector<std::string>* c, std::string n) : calls(c), name(std::move(n)) {}
    void Invoke(const int& value) override { calls->push_back(name + ":" + std::to_string(value)); }
};

struct PayloadedGameEventTest : ::testing::Test {
    World world;
    LogCapture logs;
    std::vector<std::string> calls;
};

TEST_F(PayloadedGameEventTest, ListenersAreHandedTheValueThenOnInvokeRuns) {
    GameEventInt& page = world.CreateAsset<GameEventInt>("PageChanged");
    HandedListener a(&calls, "A"), b(&calls, "B");
    page.AddListener(a);
    page.AddListener(b);
    // Since the repeat is not stored, A is handed the value once per raise and the single
    // RemoveListener below takes it out completely.
    page.AddListener(a);  // ignored
    page.onInvoke.Add(nullptr, [&](int v) { calls.push_back("onInvoke:" + std::to_string(v)); });
    page.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:2", "B:2", "onInvoke:2"}));
    page.RemoveListener(a);
    calls.clear();
    page.Raise(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"B:5", "onInvoke:5"}));
}

TEST_F(PayloadedGameEventTest, RaiseWithoutArgumentUsesTheTestValue) {
    // testValue is the payload used by Raise() without an argument, here 9.
    GameEventInt& page = world.CreateAsset<GameEventInt>("PageChanged", [](GameEventInt& e) { e.testValue = 9; });
    HandedListener a(&calls, "A");
    page.AddListener(a);
    page.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:9"}));
}

TEST_F(PayloadedGameEventTest, LogLineOfARaise) {
    SceneObject& cube = world.CreateObject("Cube");
    struct Case {
        const char* what;
        // Holds the whole raise as a closure, because the events in the table take different
        // payload types, or none.
        std::function<void()> raise;
        std::vector<std::string> lines;
    };
    auto& fell = world.CreateAsset<BasicGameEvent>("PlayerFell", [](BasicGameEvent& e) { e.logOnRaise = true; });
    auto& page = world.CreateAsset<GameEventInt>("PageChanged", [](GameEventInt& e) { e.logOnRaise = true; });
    auto& target = world.CreateAsset<GameEventSceneObject>("Target", [](GameEventSceneObject& e) { e.logOnRaise = true; });
    // Keeps the default logOnRaise, which is off, so its raise must produce no line at all.
    auto& quiet = world.CreateAsset<GameEventInt>("Quiet");
    // With a value the line continues with "| value = " and the value; without one it ends in the
    // space after the closing quote. That trailing space is part of the expected text.
    const Case cases[] = {
        {"basic", [&] { fell.Raise(); }, {"[!] Game Event 'PlayerFell' "}},
        {"int", [&] { page.Raise(2); }, {"[!] Game Event 'PageChanged' | value = 2"}},
        {"negative int", [&] { page.Raise(-7); }, {"[!] Game Event 'PageChanged' | value = -7"}},
        {"scene object", [&] { target.Raise(Ref<SceneObject>(cube)); }, {"[!] Game Event 'Target' | value = Cube (SceneObject)"}},
        {"empty scene object", [&] { target.Raise(Ref<SceneObject>()); }, {"[!] Game Event 'Target' "}},
        {"logOnRaise clear", [&] { quiet.Raise(1); }, {}},
    };
    for (const Case& c : cases) {
        // Drops the lines of the previous case, so the comparison covers this raise alone.
        logs.Clear();
        c.raise();
        EXPECT_EQ(logs.Texts("info"), c.lines) << c.what;
    }
}

TEST_F(PayloadedGameEventTest, DestroyedSceneObjectPayloadLogsNoValue) {
    auto& target = world.CreateAsset<GameEventSceneObject>("Target", [](GameEventSceneObject& e) { e.logOnRaise = true; });
    SceneObject& cube = world.CreateObject("Cube");
    Ref<SceneObject> ref(cube);
    world.DestroyImmediate(cube);
    // The reference was made from a live object that has since been destroyed. It logs the same
    // line as a reference that was empty from the beginning.
    target.Raise(ref);
    EXPECT_EQ(logs.Texts("info"), (std::vector<std::string>{"[!] Game Event 'Target' "}));
}

}  // namespace
