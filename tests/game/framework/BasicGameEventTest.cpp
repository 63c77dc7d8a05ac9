/*
 * Pins down how a raised game event reaches its listeners: the order, what happens when a listener
 * is enabled, disabled or destroyed in the middle of a raise, and which registrations are refused.
 * The fixture owns the world, the captured log and one event, and its helper wires a listener
 * whose reaction appends a name to a shared list. A case then raises the event and compares that
 * list, the listener count or the captured errors with what it expects. Cases that raise twice
 * either clear the list in between or count on it growing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/BasicGameEventListener.h"
#include "game/framework/PayloadedGameEventListener.h"

using namespace engine;
using namespace game;

namespace {

struct BasicGameEventTest : ::testing::Test {
    World world;
    LogCapture logs;
    std::vector<std::string> calls;
    // Must stay below `world`, since members are initialized in declaration order and this
    // initializer creates the asset there.
    BasicGameEvent& fell = world.CreateAsset<BasicGameEvent>("PlayerFell");

    // A listener of `fell` on a new object; its reaction notes the object's name.
    BasicGameEventListener& Listen(const std::string& name, std::function<void()> extra = {}) {
        SceneObject& o = world.CreateObject(name);
        return o.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& l) {
            // Set in the init function, so that the list is filled before the component
            // subscribes; the listener is registered as soon as AddComponent returns.
            l.gameEvents = {&fell};
            // `name` and `extra` are captured by value because the callback outlives this call.
            l.AddCallback([this, name, extra] {
                calls.push_back(name);
                // The name is noted before `extra` runs, so `calls` shows the turn whatever
                // `extra` does. Calling an empty std::function would throw, hence the test.
                if (extra) extra();
            });
        });
    }
};

TEST_F(BasicGameEventTest, ListenersReactInRegistrationOrderInsideRaise) {
    Listen("A");
    Listen("B");
    fell.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    fell.Raise();
    // The list is not cleared, so two listeners and two raises make 4 entries.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(BasicGameEventTest, RaisingWithoutListenersDoesNothing) {
    fell.Raise();
    EXPECT_TRUE(logs.Texts("error").empty());
}

TEST_F(BasicGameEventTest, ListenerDisabledDuringARaiseIsStillCalledInThatRaiseOnly) {
    BasicGameEventListener* b = nullptr;
    // `b` is captured by reference: it is null here, but is set on the next line, before the raise
    // reads it.
    Listen("A", [&] { b->SetEnabled(false); });
    b = &Listen("B");
    fell.Raise();
    // A has disabled B before B's turn, yet B is called: a raise goes on with the listeners it
    // began with.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    calls.clear();
    fell.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(BasicGameEventTest, ListenerEnabledDuringARaiseJoinsFromTheNextRaise) {
    BasicGameEventListener* c = nullptr;
    Listen("A", [&] { c->SetEnabled(true); });
    c = &Listen("C");
    // Listen has already registered C, so it is taken off first; A's reaction is then what puts it
    // back.
    c->SetEnabled(false);
    fell.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    calls.clear();
    fell.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
}

TEST_F(BasicGameEventTest, ListenerDestroyedDuringARaiseIsSkipped) {
    SceneObject* bObject = nullptr;
    // Unlike disabling, destroying counts within the running raise: B is gone before its turn, and
    // the count falls from 2 to 1.
    Listen("A", [&] { world.DestroyImmediate(*bObject); });
    bObject = &Listen("B").Owner();
    fell.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
    EXPECT_EQ(fell.ListenerCount(), 1u);
}

TEST_F(BasicGameEventTest, ListenerDestroyedWhileRegisteredAndDisabledIsSkipped) {
    // AddGameEvent registers even a disabled listener, and destroying a disabled component
    // does not disable it again: the event must not call into the freed listener.
    SceneObject& o = world.CreateObject("Late");
    auto& l = o.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& x) {
        x.AddCallback([&] { calls.push_back("Late"); });
    });
    // No event is listed yet, so this disabling has nothing to unregister; the registration comes
    // from AddGameEvent afterwards.
    l.SetEnabled(false);
    l.AddGameEvent(fell);
    ASSERT_EQ(fell.ListenerCount(), 1u);
    world.DestroyImmediate(o);
    fell.Raise();
    EXPECT_TRUE(calls.empty());
    // Read after the raise, so this does not tell whether the destruction or the raise dropped the
    // entry.
    EXPECT_EQ(fell.ListenerCount(), 0u);
}

TEST_F(BasicGameEventTest, SameEventListedTwiceRegistersOnceAndOneDisablingRemovesIt) {
    SceneObject& o = world.CreateObject("Twice");
    auto& l = o.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& x) {
        x.gameEvents = {&fell, &fell};
        x.AddCallback([&] { calls.push_back("Twice"); });
    });
    EXPECT_EQ(fell.ListenerCount(), 1u);
    fell.Raise();
    EXPECT_EQ(calls.size(), 1u);
    l.SetEnabled(false);
    EXPECT_FALSE(fell.HasListener(l));
    fell.Raise();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BasicGameEventTest, AddGameEventRegistersAtOnceAndRemoveGameEventTakesTheFirstOccurrence) {
    BasicGameEvent& other = world.CreateAsset<BasicGameEvent>("Other");
    auto& l = Listen("L");
    l.SetEnabled(false);
    ASSERT_FALSE(fell.HasListener(l));
    l.AddGameEvent(other);
    l.AddGameEvent(fell);
    EXPECT_TRUE(fell.HasListener(l)) << "registered although disabled";
    // The first `fell` came from Listen; both additions went to the end, with no check for
    // duplicates.
    EXPECT_EQ(l.gameEvents, (std::vector<BasicGameEvent*>{&fell, &other, &fell}));
    // Takes out index 0 and unregisters the listener, although `fell` is still listed once more.
    l.RemoveGameEvent(fell);
    EXPECT_EQ(l.gameEvents, (std::vector<BasicGameEvent*>{&other, &fell}));
    EXPECT_FALSE(fell.HasListener(l));
    l.RemoveGameEvent(fell);  // not registered any more: nothing happens
    // The list entry goes all the same; it was the registration that had nothing left to remove.
    EXPECT_TRUE(l.gameEvents == std::vector<BasicGameEvent*>{&other});
}

TEST_F(BasicGameEventTest, EmptyEntryFailsSubscribingAtThatEntry) {
    BasicGameEvent& second = world.CreateAsset<BasicGameEvent>("Second");
    SceneObject& root = world.CreateObject("Root");
    // Made a child of Root so that the error must show the whole path, not just the object's name.
    SceneObject& o = world.CreateObject("Gap", &root.GetTransform());
    o.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& x) {
        x.gameEvents = {&fell, nullptr, &second};
        x.AddCallback([] {});
    });
    EXPECT_EQ(logs.Texts("error"), (std::vector<std::string>{"Empty game event entry on /Root/Gap"}));
    // Entries are taken in order: the first stays registered, the empty one stops the walk and the
    // third is not reached.
    EXPECT_EQ(fell.ListenerCount(), 1u);
    EXPECT_EQ(second.ListenerCount(), 0u);
}

TEST_F(BasicGameEventTest, ListenerWithoutCallbacksFailsTheRaiseAtItsTurn) {
    Listen("A");
    SceneObject& o = world.CreateObject("Bare");
    // Subscribed but given no callback, so its turn in the raise throws.
    o.AddComponent<BasicGameEventListener>([&](BasicGameEventListener& x) { x.gameEvents = {&fell}; });
    Listen("C");
    try {
        fell.Raise();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No callbacks found on /Bare");
    }
    // A had its turn before the error; the error left Raise, so C got none.
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(BasicGameEventTest, AddCallbackDelayOnlyShapesANewRecord) {
    auto& l = world.CreateObject("L").AddComponent<BasicGameEventListener>();
    l.AddCallback([&] { calls.push_back("first"); }, Vec2(0.25f, 0.25f));
    // The first call made the record with a delay of 0.25. This one adds its callback to that
    // record, and its own zero delay is dropped.
    l.AddCallback([&] { calls.push_back("second"); }, Vec2(0, 0));
    ASSERT_TRUE(l.callbacks);
    EXPECT_EQ(l.callbacks->delay, Vec2(0.25f, 0.25f));
    l.AddGameEvent(fell);
    fell.Raise();
    EXPECT_TRUE(calls.empty()) << "the reaction waits its delay";
    // One tick covers the whole delay, and both callbacks run in it, in the order they were added.
    world.Tick(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(BasicGameEventTest, RegisteringTheWrongKindOfListenerIsAnError) {
    GameEventInt& page = world.CreateAsset<GameEventInt>("PageChanged");
    auto& basic = world.CreateObject("Basic").AddComponent<BasicGameEventListener>();
    auto& ints = world.CreateObject("Ints").AddComponent<GameEventIntListener>();
    // Event and listener are held by their base types, so a mismatched pair compiles and has to be
    // detected at run time.
    struct Case {
        GameEvent* event;
        IGameEventListener* listener;
        const char* message;
    };
    const Case cases[] = {
        {&page, &basic, "Invalid listener kind for game event 'PageChanged'"},
        {&fell, &ints, "Invalid listener kind for game event 'PlayerFell'"},
    };
    for (const Case& c : cases) {
        try {
            c.event->AddListener(*c.listener);
            ADD_FAILURE() << c.message;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        // A refused listener must not stay behind in the list.
        EXPECT_EQ(c.event->ListenerCount(), 0u);
    }
}

}  // namespace
