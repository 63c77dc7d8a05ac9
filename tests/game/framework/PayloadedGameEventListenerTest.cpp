/*
 * Raises payload-carrying events and follows them to listener components that react later, from a
 * routine run by the world's tick. Listen wires a component to the shared page event, the Note
 * helpers append to calls, and each test compares that record after ticking by chosen amounts.
 * Payload and delay belong to the individual raise, while the length of the delay is fixed when
 * the listener is enabled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/PayloadedGameEventListener.h"

using namespace engine;
using namespace game;

namespace {

struct PayloadedGameEventListenerTest : ::testing::Test {
    World world;
    LogCapture logs;
    std::vector<std::string> calls;
    GameEventInt& page = world.CreateAsset<GameEventInt>("PageChanged");

    // The returned function captures this, so it writes into the fixture's own record.
    // Note("action") called with 3 appends "action:3".
    std::function<void(int)> Note(const std::string& what) {
        return [this, what](int v) { calls.push_back(what + ":" + std::to_string(v)); };
    }
    // Builds the payload-free follow-up that a listener runs after its actions; its entry has no
    // number because no value reaches it.
    DelayedEvent NoteCallbacks() {
        DelayedEvent d;
        d.callbackEvent.AddPersistentListener([this] { calls.push_back("callbacks"); });
        return d;
    }
    GameEventIntListener& Listen(const std::function<void(GameEventIntListener&)>& init) {
        return world.CreateObject("Listener").AddComponent<GameEventIntListener>([&](GameEventIntListener& l) {
            // Set before init runs, so a test can still replace the list, and before the component
            // is enabled, which is when it registers with its events.
            l.gameEvents = {&page};
            init(l);
        });
    }
};

TEST_F(PayloadedGameEventListenerTest, ActionsRunFromARoutineNeverInsideTheRaise) {
    Listen([&](GameEventIntListener& l) {
        l.AddCallback(Note("action"));
        l.callbacks = NoteCallbacks();
    });
    page.Raise(3);
    // Raise has returned and no action has run yet; the tick below is what runs them.
    EXPECT_TRUE(calls.empty());
    world.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"action:3", "callbacks"}));
}

TEST_F(PayloadedGameEventListenerTest, OnInvokeRunsBeforeAnyListenerAction) {
    Listen([&](GameEventIntListener& l) { l.AddCallback(Note("action")); });
    // onInvoke runs within Raise itself, while the listener's action waits for the tick, which
    // fixes the order whatever was added first.
    page.onInvoke.Add(nullptr, Note("onInvoke"));
    page.Raise(1);
    world.Tick(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"onInvoke:1", "action:1"}));
}

TEST_F(PayloadedGameEventListenerTest, DelayIsRealTimeEvenWithTimeStopped) {
    Listen([&](GameEventIntListener& l) {
        l.delayBeforeAction = 0.5f;
        l.AddCallback(Note("action"));
    });
    // A time scale of zero stops scaled time, so a delay counted in scaled time would not run out.
    // The two ticks of 0.25 still add up to the 0.5 second delay.
    world.GetTime().SetTimeScale(0);
    page.Raise(4);
    world.Tick(0.25f);
    EXPECT_TRUE(calls.empty()) << "a quarter second of real time is not enough";
    world.Tick(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"action:4"}));
}

TEST_F(PayloadedGameEventListenerTest, DelayVariableIsReadAtEnabling) {
    auto& delay = world.CreateAsset<FloatVariable>("Delay", [](FloatVariable& v) { v.initialValue = 0.25f; });
    auto& l = Listen([&](GameEventIntListener& x) {
        x.useFloatVariable = true;
        x.delayVariable = &delay;
        x.delayBeforeAction = 5;  // not used
        x.AddCallback(Note("action"));
    });
    // The listener was enabled while the variable held 0.25, so this write does not shorten or
    // lengthen the delay in use.
    delay.SetValue(0.75f);
    page.Raise(1);
    world.Tick(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"action:1"})) << "the delay taken at enabling";

    calls.clear();
    // Switching off and on makes the listener read the variable again, now 0.75. The raise of 2
    // therefore needs three ticks of 0.25: after two, only 0.5 has passed.
    l.SetEnabled(false);
    l.SetEnabled(true);
    page.Raise(2);
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_TRUE(calls.empty());
    world.Tick(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"action:2"})) << "the new delay after enabling again";
}

TEST_F(PayloadedGameEventListenerTest, MissingDelayVariableFailsTheEnabling) {
    auto& l = Listen([&](GameEventIntListener& x) { x.useFloatVariable = true; });
    EXPECT_EQ(logs.Texts("error"), (std::vector<std::string>{"No delay variable found."}));
    // The failure comes before registration, so the event does not know this listener and a raise
    // would not reach it.
    EXPECT_FALSE(page.HasListener(l));
}

TEST_F(PayloadedGameEventListenerTest, OrderedActionsRunEachFollowedByCallbacks) {
    struct Case {
        const char* what;
        int actions;   // ordered actions made by AddCallback
        bool gap;      // an empty element appended after them
        bool withCallbacks;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two actions", 2, false, true, {"action0:7", "callbacks", "action1:7", "callbacks"}},
        {"empty element still gets callbacks", 1, true, true, {"action0:7", "callbacks", "callbacks"}},
        {"no callbacks", 2, false, false, {"action0:7", "action1:7"}},
        {"no ordered actions", 0, false, true, {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        SceneObject& o = world.CreateObject(c.what);
        o.AddComponent<GameEventIntListener>([&](GameEventIntListener& l) {
            l.ordered = true;
            for (int i = 0; i < c.actions; ++i) l.AddCallback(Note("action" + std::to_string(i)));
            // A null element stands for an action slot left blank. It runs no action, but its turn
            // still ends with the callbacks.
            if (c.gap) l.orderedActions.push_back(nullptr);
            if (c.withCallbacks) l.callbacks = NoteCallbacks();
            // Connects to the event through the method instead of assigning gameEvents, because
            // this test does not use Listen.
            l.AddGameEvent(page);
        });
        page.Raise(7);
        world.Tick(0.02f);
        EXPECT_EQ(calls, c.expected) << c.what;
        // Removes the listener before the next case; otherwise it would also hear that case's
        // raise and add its entries to calls.
        world.DestroyImmediate(o);
    }
}

TEST_F(PayloadedGameEventListenerTest, UnorderedListenerIgnoresOrderedActions) {
    Listen([&](GameEventIntListener& l) {
        // Filled by hand because AddCallback puts its action in the ordered list only when ordered
        // is set. Here ordered keeps its default, so this entry must stay silent.
        l.orderedActions.push_back(std::make_shared<IntEvent>());
        l.orderedActions.back()->AddPersistentListener(Note("ordered"));
        l.AddCallback(Note("a"));
        l.AddCallback(Note("b"));
        l.callbacks = NoteCallbacks();
    });
    page.Raise(1);
    world.Tick(0.02f);
    // Without ordering, the callbacks run once after both actions, not once after each.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "callbacks"}));
}

TEST_F(PayloadedGameEventListenerTest, DeactivatedBeforeTheDelayRunsNothing) {
    auto& l = Listen([&](GameEventIntListener& x) {
        x.delayBeforeAction = 0.5f;
        x.AddCallback(Note("action"));
    });
    page.Raise(1);
    world.Tick(0.25f);
    // Deactivation drops the routine that is waiting, and activating again does not bring it back.
    // The ticks total 0.75 seconds, past the 0.5 second delay, and still nothing runs.
    l.Owner().SetActive(false);
    l.Owner().SetActive(true);
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PayloadedGameEventListenerTest, EachRaiseWaitsItsOwnDelay) {
    Listen([&](GameEventIntListener& l) {
        l.delayBeforeAction = 0.5f;
        l.AddCallback(Note("action"));
    });
    page.Raise(1);
    world.Tick(0.25f);
    // Raised at 0.25, so it is due at 0.75, while the first raise is due at 0.5. A second raise
    // neither restarts nor replaces the first wait.
    page.Raise(2);
    world.Tick(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"action:1"}));
    world.Tick(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"action:1", "action:2"}));
}

TEST_F(PayloadedGameEventListenerTest, SceneObjectPayloadReadsEmptyOnceDestroyed) {
    auto& target = world.CreateAsset<GameEventSceneObject>("Target");
    std::vector<Ref<SceneObject>> seen;
    world.CreateObject("Listener").AddComponent<GameEventSceneObjectListener>([&](GameEventSceneObjectListener& l) {
        l.gameEvents = {&target};
        l.AddCallback([&](Ref<SceneObject> o) { seen.push_back(o); });
    });
    SceneObject& kept = world.CreateObject("Kept");
    SceneObject& gone = world.CreateObject("Gone");
    target.Raise(Ref<SceneObject>(kept));
    target.Raise(Ref<SceneObject>(gone));
    // Destroyed after the raise but before the tick that delivers it. The action still runs for
    // this payload, so seen has two entries, and the second reference reads as empty.
    world.DestroyImmediate(gone);
    world.Tick(0.02f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Get(), &kept);
    EXPECT_FALSE(seen[1]);
}

}  // namespace
