/*
 * Pins down the rules of order and lifetime for callback lists, events and object references.
 * Handlers append to a vector or raise a counter, and each test compares that record with the
 * calls it expects. A handler is added under a target, either an object with one of its methods or
 * an address with a lambda, and removal finds it by that target. The last tests use a world to
 * check what a reference reads once its object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Derives from Object, the kind of target whose destruction the list notices. The vector is
// borrowed and must outlive the listener's calls.
struct Listener : Object {
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    void OnCall() { calls->push_back(tag); }
    void OnOther() { calls->push_back(tag + "-other"); }
};

struct CallbackListTest : ::testing::Test {
    std::vector<std::string> calls;
    std::unique_ptr<Listener> Make(const char* tag) {
        auto l = std::make_unique<Listener>();
        l->calls = &calls;
        l->tag = tag;
        return l;
    }
};

TEST_F(CallbackListTest, RunsInOrderOfAddingAndTwiceWhenAddedTwice) {
    auto a = Make("A"), b = Make("B");
    CallbackList<> list;
    list.Add(a.get(), &Listener::OnCall);
    list.Add(b.get(), &Listener::OnCall);
    list.Add(a.get(), &Listener::OnCall);
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(CallbackListTest, RemoveTakesTheMostRecentEqualHandlerOnly) {
    auto a = Make("A"), b = Make("B");
    CallbackList<> list;
    list.Add(a.get(), &Listener::OnCall);
    list.Add(b.get(), &Listener::OnCall);
    list.Add(a.get(), &Listener::OnCall);
    list.Add(a.get(), &Listener::OnOther);
    list.Remove(a.get(), &Listener::OnCall);  // same target, same method: the third entry
    list.Remove(b.get(), &Listener::OnOther);  // no such handler: nothing happens
    list.Invoke();
    // Taking out the first entry instead of the third would have given B, A, A-other.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A-other"}));
}

TEST_F(CallbackListTest, AnInvocationRunsOverTheListAsItStoodWhenItBegan) {
    CallbackList<> list;
    int laterCalls = 0;
    int bCalls = 0;
    // Only the addresses matter: three variables give three different targets, although their
    // values are equal.
    const int keyA = 0, keyB = 0, keyLate = 0;
    list.Add(&keyA, [&] {
        list.Remove(&keyB);                            // B's turn has not come: still runs now
        list.Add(&keyLate, [&] { ++laterCalls; });     // added now: runs from the next call
    });
    list.Add(&keyB, [&] { ++bCalls; });
    list.Invoke();
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    // This call sees both changes: B is gone and the late handler runs. The first handler adds the
    // late one a second time here, but that copy waits for a third call, so the count is 1 and not
    // 2.
    list.Invoke();
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(laterCalls, 1);
}

TEST_F(CallbackListTest, HandlersOfDestroyedObjectsAreSkipped) {
    auto a = Make("A"), b = Make("B");
    CallbackList<> list;
    list.Add(a.get(), &Listener::OnCall);
    list.Add(b.get(), &Listener::OnCall);
    // Destroyed while its handler is still in the list; the invocation must pass over the entry
    // and go on to B.
    a.reset();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
}

TEST_F(CallbackListTest, AFailingHandlerEndsTheInvocation) {
    CallbackList<int> list;
    std::vector<int> seen;
    // A null target does not count as a destroyed one, so this handler runs. The next one throws,
    // the error reaches the caller, and the third, which would add 30, has no turn.
    list.Add(nullptr, [&](int v) { seen.push_back(v); });
    list.Add(nullptr, [](int) { throw Error("boom"); });
    list.Add(nullptr, [&](int v) { seen.push_back(v * 10); });
    EXPECT_THROW(list.Invoke(3), Error);
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(EventTest, PersistentListenersRunBeforeRuntimeOnes) {
    Event<int> e;
    std::vector<std::string> order;
    int key = 0;
    // Added first but run second: persistent listeners come first whatever the order of adding.
    // Removal by target later takes only this one.
    e.AddListener(&key, [&](int v) { order.push_back("runtime" + std::to_string(v)); });
    e.AddPersistentListener([&](int v) { order.push_back("wired" + std::to_string(v)); });
    e.Invoke(1);
    e.RemoveListener(&key);
    e.Invoke(2);
    EXPECT_EQ(order, (std::vector<std::string>{"wired1", "runtime1", "wired2"}));
}

TEST(RefTest, ReadsEmptyOnceTheObjectIsDestroyed) {
    World world;
    SceneObject& o = world.CreateObject("A");
    struct C : Component {};
    Ref<SceneObject> ref(o);
    Ref<C> comp(o.AddComponent<C>());
    Ref<SceneObject> empty;
    EXPECT_TRUE(ref);
    // An empty reference is false without being destroyed, which tells "never set" apart from
    // "object gone".
    EXPECT_FALSE(empty.IsDestroyed());
    world.Destroy(o);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    // Destroying the object at the end of this tick takes its component along, so both references
    // turn empty.
    world.Tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(ref.IsDestroyed());
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(RefTest, InstanceIdsAreNeverReused) {
    World world;
    std::int64_t first = world.CreateObject("A").InstanceId();
    world.DestroyImmediate(*world.ActiveScene().Find("A"));
    // The first object is already gone, so the new one might occupy the same memory; its id must
    // differ all the same.
    EXPECT_NE(world.CreateObject("B").InstanceId(), first);
}

}  // namespace
