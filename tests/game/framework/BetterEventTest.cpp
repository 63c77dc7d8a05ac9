/*
 * Checks how a list of bound calls is invoked: in order, with the arguments stored at binding,
 * skipping entries that cannot run and refusing one with the wrong number of arguments. `Target`
 * writes to a vector owned by the case, so what ran can be read even after the target is gone. The
 * list is optional: a case creates it with `emplace`, or lets AddCallback do so, before it pushes
 * entries directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/BetterEvent.h"

using namespace engine;
using namespace game;

namespace {

struct Target : Object {
    // Must be set before a method runs, as both write through it.
    std::vector<std::string>* calls = nullptr;
    void Say(std::string word, int times) {
        for (int i = 0; i < times; ++i) calls->push_back(word);
    }
    void Ping() { calls->push_back("ping"); }
};

TEST(BetterEventTest, AbsentListDoesNothing) {
    BetterEvent e;
    e.Invoke();
    // Invoking must not create the list either.
    EXPECT_FALSE(e.Events);
}

TEST(BetterEventTest, EntriesRunInOrderWithTheirStoredArguments) {
    std::vector<std::string> calls;
    Target t;
    t.calls = &calls;
    BetterEvent e;
    e.Events.emplace();
    e.Events->push_back(BetterEvent::Bind(&t, &Target::Say, std::string("hop"), 2));
    e.AddCallback([&] { calls.push_back("callback"); });
    e.Events->push_back(BetterEvent::Bind(&t, &Target::Ping));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"hop", "hop", "callback", "ping"}));
}

TEST(BetterEventTest, EntriesWithoutMethodOrArgumentsAreSkipped) {
    std::vector<std::string> calls;
    Target t;
    t.calls = &calls;
    BetterEvent e;
    e.Events.emplace();
    e.Events->push_back(BetterEvent::Bind(&t, &Target::Ping));
    // Removes the argument list itself. Ping takes no arguments and would run as bound, but
    // without a list the entry is skipped.
    e.Events->back().ParameterValues.reset();
    e.Events->push_back(BetterEvent::Entry{});
    e.AddCallback({});
    e.Events->push_back(BetterEvent::Bind(&t, &Target::Say, std::string("last"), 1));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
}

TEST(BetterEventTest, EntriesAppendedDuringTheWalkRunToo) {
    std::vector<std::string> calls;
    BetterEvent e;
    e.AddCallback([&] {
        calls.push_back("first");
        // Appends while Invoke is walking the list, so the walk has to look at the length again
        // after each entry.
        e.AddCallback([&] { calls.push_back("appended"); });
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "appended"}));
}

TEST(BetterEventTest, DestroyedTargetIsSkipped) {
    std::vector<std::string> calls;
    auto t = std::make_unique<Target>();
    t->calls = &calls;
    BetterEvent e;
    e.AddCallback([&] { calls.push_back("before"); });
    e.Events->push_back(BetterEvent::Bind(t.get(), &Target::Ping));
    e.AddCallback([&] { calls.push_back("after"); });
    // The pointer given to Bind dangles from here on, so the entry has to notice the destruction
    // without touching the target.
    t.reset();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

TEST(BetterEventTest, WrongNumberOfStoredArgumentsIsAnError) {
    std::vector<std::string> calls;
    Target t;
    t.calls = &calls;
    BetterEvent e;
    e.Events.emplace();
    e.Events->push_back(BetterEvent::Bind(&t, &Target::Say, std::string("x"), 1));
    // Leaves one stored value, "x", for the two parameters of Say; the mismatch throws before the
    // method is called.
    e.Events->back().ParameterValues->pop_back();
    try {
        e.Invoke();
        FAIL() << "expected an error";
    } catch (const Error& err) {
        EXPECT_STREQ(err.what(), "Wrong number of stored arguments.");
    }
    EXPECT_TRUE(calls.empty());
}

}  // namespace
