/*
 * Checks how a listener turns a change of the global state into reactions. The fixture wires a
 * state variable to its type assets, and each reaction appends a text to one shared list, so the
 * tests compare order as well as content. A listener subscribes during its first Tick, which is
 * why most tests tick once before they change the state. From then on a change calls the listener
 * synchronously, so undelayed reactions and thrown errors show up inside the call that changed the
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/GlobalStateTypeListener.h"

using namespace engine;
using namespace game;

namespace {

// Members are initialised in the order of declaration, so the type assets must stay above the
// state, whose setup takes their addresses.
struct GlobalStateTypeListenerTest : ::testing::Test {
    World world;
    LogCapture logs;
    std::vector<std::string> calls;
    GlobalStateTypeVariable& menu = world.CreateAsset<GlobalStateTypeVariable>("Menu");
    GlobalStateTypeVariable& inGame = world.CreateAsset<GlobalStateTypeVariable>("InGame");
    GlobalStateTypeVariable& finish = world.CreateAsset<GlobalStateTypeVariable>("Finish");
    GlobalStateTypeVariable& gameOver = world.CreateAsset<GlobalStateTypeVariable>("GameOver");
    GlobalStateVariable& state = world.CreateAsset<GlobalStateVariable>("GlobalState", [this](GlobalStateVariable& v) {
        v.menuType = &menu;
        v.inGameType = &inGame;
        v.finishType = &finish;
        v.gameOverType = &gameOver;
        v.initialValue = &menu;
    });

    // The text is captured by value because the callback runs long after Note has returned. Both
    // components of the delay get the same number, so a test knows exactly when the reaction is
    // due.
    DelayedEvent Note(const std::string& what, float delay = 0) {
        DelayedEvent d;
        d.delay = {delay, delay};
        d.callbackEvent.AddPersistentListener([this, what] { calls.push_back(what); });
        return d;
    }
    // An entry noting "enter:<state>" and "leave:<state>".
    GlobalStateCallbacks Entry(GlobalStateTypeVariable& type, float enterDelay = 0) {
        GlobalStateCallbacks c;
        c.SetType(&type);
        c.SetOnEnterCallbackDelayed(Note("enter:" + type.Name(), enterDelay));
        c.SetOnLeaveCallbackDelayed(Note("leave:" + type.Name()));
        return c;
    }
    GlobalStateTypeListener& Listener(std::vector<GlobalStateCallbacks> entries, SceneObject* at = nullptr) {
        // Without a given object the listener sits on a new root object, which gives the path
        // "/Listener" that one of the error texts contains.
        SceneObject& o = at ? *at : world.CreateObject("Listener");
        return o.AddComponent<GlobalStateTypeListener>([&](GlobalStateTypeListener& l) {
            l.state = &state;
            l.callbacks = std::move(entries);
        });
    }
};

TEST_F(GlobalStateTypeListenerTest, LeaveOfTheOldStateThenEnterOfTheNewWithEntriesInThatOrder) {
    Listener({Entry(menu), Entry(inGame)});
    world.Tick(0.02f);
    EXPECT_TRUE(calls.empty()) << "not told the state that holds at start";
    state.StartGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"leave:Menu", "enter:InGame"}));
}

TEST_F(GlobalStateTypeListenerTest, ListOrderRulesBetweenEntries) {
    // The entries are walked once, each testing both its enter and its leave. InGame stands first
    // here, so its enter comes before the leave of Menu.
    Listener({Entry(inGame), Entry(menu)});
    world.Tick(0.02f);
    state.StartGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter:InGame", "leave:Menu"}));
}

TEST_F(GlobalStateTypeListenerTest, SameStateAssignedAgainLeavesAndEntersIt) {
    // Without this flag, assigning the value already held would not count as a change. With it,
    // Menu is both the old and the new state, so its single entry matches twice.
    state.triggerIfSameValue = true;
    Listener({Entry(menu), Entry(inGame)});
    world.Tick(0.02f);
    state.SetValue(&menu);
    EXPECT_EQ(calls, (std::vector<std::string>{"leave:Menu", "enter:Menu"}));
}

TEST_F(GlobalStateTypeListenerTest, AbsentReactionsAreSkippedAndAnEmptyListIsValid) {
    GlobalStateCallbacks onlyEnter;
    onlyEnter.SetType(&inGame);
    onlyEnter.SetOnEnterCallbackDelayed(Note("enter:InGame"));
    Listener({onlyEnter, GlobalStateCallbacks{&menu, std::nullopt, std::nullopt}});
    Listener({});
    world.Tick(0.02f);
    state.StartGame();
    // This leaves InGame, whose entry has an enter reaction but no leave reaction, so nothing is
    // added to the list.
    state.Fail();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter:InGame"}));
    EXPECT_TRUE(logs.Texts("error").empty());
}

TEST_F(GlobalStateTypeListenerTest, DelayedReactionRunsAfterItsOwnDelay) {
    Listener({Entry(menu), Entry(inGame, 0.25f)});
    world.Tick(0.02f);
    state.StartGame();
    EXPECT_EQ(calls, (std::vector<std::string>{"leave:Menu"}));
    // Two steps of 0.125 add up to 0.25 without rounding error, so the reaction is still pending
    // after the first and due at the second.
    world.Tick(0.125f);
    EXPECT_EQ(calls.size(), 1u);
    world.Tick(0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"leave:Menu", "enter:InGame"}));
}

TEST_F(GlobalStateTypeListenerTest, FollowsFromItsFirstFrameUpdateUntilDestroyedEvenWhileDisabled) {
    auto& l = Listener({Entry(menu), Entry(inGame), Entry(gameOver)});
    state.StartGame();
    EXPECT_TRUE(calls.empty()) << "changes before its first frame update are missed";
    world.Tick(0.02f);
    l.SetEnabled(false);
    // The listener missed Menu to InGame, yet it reports leaving InGame, so the old state comes
    // from the variable and not from the listener's own memory.
    state.Fail();
    EXPECT_EQ(calls, (std::vector<std::string>{"leave:InGame", "enter:GameOver"}));
    calls.clear();
    world.Destroy(l.Owner());
    // The destruction is carried out by this Tick. A listener still subscribed would note
    // "leave:GameOver" and "enter:Menu" on the next change.
    world.Tick(0.02f);
    state.LeaveGameOver();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalStateTypeListenerTest, NoStateIsReportedAtStartAndNothingIsSubscribed) {
    world.CreateObject("Orphan").AddComponent<GlobalStateTypeListener>(
        [&](GlobalStateTypeListener& l) { l.callbacks = std::vector<GlobalStateCallbacks>{Entry(menu)}; });
    world.Tick(0.02f);
    // The missing state is logged, not thrown, so the frame goes on.
    EXPECT_EQ(logs.Texts("error"), (std::vector<std::string>{"No state found."}));
    state.StartGame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(GlobalStateTypeListenerTest, AbsentCallbacksAreReportedWithTheScenePathAtEveryChange) {
    SceneObject& a = world.CreateObject("A");
    SceneObject& b = world.CreateObject("B", &a.GetTransform());
    SceneObject& c = world.CreateObject("C", &b.GetTransform());
    // The callbacks are left unset here, which is an error, unlike the empty list that another
    // test accepts.
    c.AddComponent<GlobalStateTypeListener>([&](GlobalStateTypeListener& l) { l.state = &state; });
    world.Tick(0.02f);
    for (int i = 0; i < 2; ++i) {
        try {
            if (i == 0)
                state.StartGame();
            else
                state.Fail();
            // ADD_FAILURE records the failure and goes on, so the second change is still tried.
            // Fail only acts in InGame, so its pass also depends on StartGame having taken effect
            // despite the error.
            ADD_FAILURE() << "expected an error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "No state callback found on /A/B/C");
        }
    }
    EXPECT_TRUE(state.Is(GlobalStateType::GAME_OVER)) << "the state is assigned before the listener fails";
}

TEST_F(GlobalStateTypeListenerTest, EntryWithoutStateFailsWhenTested) {
    Listener({Entry(menu), GlobalStateCallbacks{}, Entry(inGame)});
    world.Tick(0.02f);
    try {
        state.StartGame();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No state type found on /Listener");
    }
    // Entries are tested one by one, so Menu had already reacted when the second entry threw, and
    // InGame was never reached.
    EXPECT_EQ(calls, (std::vector<std::string>{"leave:Menu"}));
}

}  // namespace
