/*
 * Exercises the list of change callbacks an asset keeps: the order they run in, how they are
 * removed, and what happens when the list is altered, or a callback fails, partway through a
 * notification. Probe makes the protected trigger callable, and Subscriber components write their
 * tags into calls. Callbacks are registered either as a component and one of its methods, or as a
 * plain key and a function.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RegisterableAsset.h"

using namespace engine;
using namespace game;

namespace {

// An asset that fires its change list on demand and counts its resets.
struct Probe : RegisterableAsset {
    int inits = 0;
    // Gives the tests access to TriggerChange, so a notification can be sent without any value
    // changing.
    void Fire() { TriggerChange(); }

protected:
    void OnInit() override { ++inits; }
};

// Has two methods with different marks, so a test can tell which of them was registered on the
// same target.
struct Subscriber : Component {
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    void OnChanged() { calls->push_back(tag); }
    void OnOtherChange() { calls->push_back(tag + "-other"); }
};

struct RegisterableAssetTest : ::testing::Test {
    std::vector<std::string> calls;  // outlives the world's components that write to it
    World world;
    Probe& probe = world.CreateAsset<Probe>("Probe");

    Subscriber& Make(const char* tag) {
        return world.CreateObject(tag).AddComponent<Subscriber>([&](Subscriber& s) {
            s.calls = &calls;
            s.tag = tag;
        });
    }
};

TEST_F(RegisterableAssetTest, EnablingRunsOnInitEachTime) {
    // Creating the asset already enabled it once, hence the count of 1 before the reload.
    EXPECT_EQ(probe.inits, 1);
    world.ReloadAsset(probe);
    EXPECT_EQ(probe.inits, 2);
}

TEST_F(RegisterableAssetTest, CallbacksRunInOrderOfAddingAndTwiceWhenAddedTwice) {
    auto& a = Make("A");
    auto& b = Make("B");
    probe.AddOnChangeCallback(&a, &Subscriber::OnChanged);
    probe.AddOnChangeCallback(&b, &Subscriber::OnChanged);
    probe.AddOnChangeCallback(&a, &Subscriber::OnChanged);
    probe.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(RegisterableAssetTest, RemoveTakesTheMostRecentCallbackOfThatTargetAndMethod) {
    auto& a = Make("A");
    auto& b = Make("B");
    probe.AddOnChangeCallback(&a, &Subscriber::OnChanged);
    probe.AddOnChangeCallback(&a, &Subscriber::OnOtherChange);
    probe.AddOnChangeCallback(&b, &Subscriber::OnChanged);
    probe.AddOnChangeCallback(&a, &Subscriber::OnChanged);
    // A was added with OnChanged first and last, with OnOtherChange between them. The last entry
    // goes, so A still runs ahead of A-other and B. Removing the first entry instead would have
    // given A-other, B, A.
    probe.RemoveOnChangeCallback(&a, &Subscriber::OnChanged);
    // B is registered, but with another method, so target and method must both match for an entry
    // to be removed.
    probe.RemoveOnChangeCallback(&b, &Subscriber::OnOtherChange);  // never added: nothing happens
    probe.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A-other", "B"}));
}

TEST_F(RegisterableAssetTest, RemovingAndAddingAgainMovesACallbackToTheEnd) {
    auto& a = Make("A");
    auto& b = Make("B");
    probe.AddOnChangeCallback(&a, &Subscriber::OnChanged);
    probe.AddOnChangeCallback(&b, &Subscriber::OnChanged);
    probe.Fire();
    // The first Fire gave A, B. Taking A out and adding it again puts it behind B, so the second
    // Fire gives B, A.
    probe.RemoveOnChangeCallback(&a, &Subscriber::OnChanged);
    probe.AddOnChangeCallback(&a, &Subscriber::OnChanged);
    probe.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "B", "A"}));
}

TEST_F(RegisterableAssetTest, ChangesMadeDuringANotificationHoldFromTheNextOne) {
    auto& b = Make("B");
    auto& c = Make("C");
    bool first = true;
    // Runs first and edits the list while the notification is still going through it. The flag
    // limits the edit to the first Fire, so C is added only once.
    probe.AddOnChangeCallback(this, [&] {
        calls.push_back("A");
        if (!first) return;
        first = false;
        probe.RemoveOnChangeCallback(&b, &Subscriber::OnChanged);
        probe.AddOnChangeCallback(&c, &Subscriber::OnChanged);
    });
    probe.AddOnChangeCallback(&b, &Subscriber::OnChanged);
    probe.Fire();  // B removed but still due; C added but not yet due
    probe.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A", "C"}));
}

TEST_F(RegisterableAssetTest, KeyedCallbacksThroughTheInterface) {
    IRegisterableAsset& asset = probe;
    // Only the addresses of these variables matter; they serve as distinct keys and their values
    // are not used.
    int keyA = 0, keyB = 0;
    asset.AddOnChangeCallback(&keyA, [&] { calls.push_back("A"); });
    asset.AddOnChangeCallback(&keyB, [&] { calls.push_back("B"); });
    asset.AddOnChangeCallback(&keyA, [&] { calls.push_back("A2"); });
    // Removes A2 and leaves the earlier A, although both share the key.
    asset.RemoveOnChangeCallback(&keyA);  // the most recent one with that key
    probe.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

// A subscriber destroyed without unsubscribing stays in the list but is never called again.
TEST_F(RegisterableAssetTest, CallbacksOfDestroyedObjectsAreSkipped) {
    auto& gone = Make("Gone");
    auto& stays = Make("Stays");
    auto& owner = Make("Owner");
    probe.AddOnChangeCallback(&gone, &Subscriber::OnChanged);
    // The third argument ties the callback's life to that component. With a key alone the asset
    // could not tell that the callback has become obsolete.
    probe.AddOnChangeCallback(&owner, [&] { calls.push_back("keyed"); }, &owner);
    probe.AddOnChangeCallback(&stays, &Subscriber::OnChanged);
    // Neither subscriber is removed from the asset first, so skipping them is up to the
    // notification itself.
    world.DestroyImmediate(gone.Owner());
    world.DestroyImmediate(owner.Owner());
    probe.Fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"Stays"}));
}

TEST_F(RegisterableAssetTest, FiringWithNoCallbacksDoesNothing) {
    EXPECT_NO_THROW(probe.Fire());
}

// A failing callback ends the notification and reaches whoever caused it.
TEST_F(RegisterableAssetTest, AFailingCallbackEndsTheNotification) {
    int key = 0;
    probe.AddOnChangeCallback(&key, [] { throw Error("boom"); });
    // Added after the failing callback, so it is next in line and must not be reached once the
    // error leaves Fire.
    probe.AddOnChangeCallback(this, [&] { calls.push_back("after"); });
    EXPECT_THROW(probe.Fire(), Error);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
