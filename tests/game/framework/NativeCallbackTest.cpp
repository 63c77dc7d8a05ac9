/*
 * Runs the four lifecycle relays through the same sequences and counts how often their reaction
 * fires. A templated factory adds a relay of a given type with a counting reaction, so two
 * parameterised tests can share one body and differ only in the expected count. The first uses no
 * delay and checks the moments themselves; the second stops the object while a reaction is
 * pending. Two single tests cover absent actions and re-enabling within the delay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "game/framework/DestroyCallback.h"
#include "game/framework/DisableCallback.h"
#include "game/framework/EnableCallback.h"
#include "game/framework/StartCallback.h"

using namespace engine;
using namespace game;

namespace {

using AddRelay = std::function<NativeCallback&(SceneObject&, int*, Vec2)>;

// Hides the component type behind a common function type, so that different relays fit in one
// table.
template <class T>
AddRelay Relay() {
    return [](SceneObject& o, int* runs, Vec2 delay) -> NativeCallback& {
        return o.AddComponent<T>([&](T& c) {
            // The actions are optional and have to be created before they are filled. This happens
            // in the setup passed to AddComponent, in time for the enabling that comes with adding
            // the component.
            c.actions.emplace();
            c.actions->delay = delay;
            c.actions->callbackEvent.AddPersistentListener([runs] { ++*runs; });
        });
    };
}

struct RelayCase {
    const char* name;
    AddRelay add;
    int runs;  // reactions over the life below
};

struct NativeCallbackLifeTest : ::testing::TestWithParam<RelayCase> {};

// Created active, two frames, deactivated and activated twice, destroyed: 3 enablings,
// 3 disablings (the last one by the destruction), 1 start, 1 destruction.
TEST_P(NativeCallbackLifeTest, RunsAtItsMomentOfLife) {
    World world;
    int runs = 0;
    SceneObject& o = world.CreateObject("Relay");
    GetParam().add(o, &runs, {0, 0});
    world.Tick(0.02f);
    for (int i = 0; i < 2; ++i) {
        o.SetActive(false);
        o.SetActive(true);
        world.Tick(0.02f);
    }
    world.Destroy(o);
    // Destroy is completed by this Tick, which brings the last disabling and the destruction into
    // the count.
    world.Tick(0.02f);
    EXPECT_EQ(runs, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Relays, NativeCallbackLifeTest,
                         ::testing::Values(RelayCase{"Start", Relay<StartCallback>(), 1},
                                           RelayCase{"Enable", Relay<EnableCallback>(), 3},
                                           RelayCase{"Disable", Relay<DisableCallback>(), 3},
                                           RelayCase{"Destroy", Relay<DestroyCallback>(), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NativeCallbackDelayTest : ::testing::TestWithParam<RelayCase> {};

// A reaction of 0.5 s: the object is deactivated after 0.25 s, then destroyed.
// Start and enable reactions die with the disabling; disable and destroy reactions are
// held by the tween service and run anyway.
TEST_P(NativeCallbackDelayTest, PendingReactionAfterTheComponentStops) {
    World world;
    int runs = 0;
    SceneObject& o = world.CreateObject("Relay");
    GetParam().add(o, &runs, {0.5f, 0.5f});
    world.Tick(0.25f);
    // Start and enable reactions are halfway through their 0.5 s here. The disable reaction only
    // begins now.
    o.SetActive(false);
    world.Destroy(o);
    // Two more seconds, far beyond any delay still running, so a count of 0 means cancelled and
    // not merely late.
    for (int i = 0; i < 8; ++i) world.Tick(0.25f);
    EXPECT_EQ(runs, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Relays, NativeCallbackDelayTest,
                         ::testing::Values(RelayCase{"Start", Relay<StartCallback>(), 0},
                                           RelayCase{"Enable", Relay<EnableCallback>(), 0},
                                           RelayCase{"Disable", Relay<DisableCallback>(), 1},
                                           RelayCase{"Destroy", Relay<DestroyCallback>(), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NativeCallbackTest, ReactionThatAlreadyRanIsNotUndoneAndAbsentActionsAreSkipped) {
    World world;
    LogCapture logs;
    int runs = 0;
    SceneObject& o = world.CreateObject("Relay");
    // No Tick follows in this test, so the count of 1 shows that an enable reaction without delay
    // runs while the component is being added.
    Relay<EnableCallback>()(o, &runs, {0, 0});
    o.AddComponent<EnableCallback>();  // no actions
    o.AddComponent<DestroyCallback>();
    o.SetActive(false);  // StopActions with nothing pending
    world.DestroyImmediate(o);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(logs.Texts("error").empty());
}

TEST(NativeCallbackTest, EnableCallbackDisabledThenEnabledWithinTheDelayRunsOnce) {
    World world;
    int runs = 0;
    SceneObject& o = world.CreateObject("Relay");
    NativeCallback& c = Relay<EnableCallback>()(o, &runs, {0.5f, 0.5f});
    world.Tick(0.25f);
    c.SetEnabled(false);  // kills the first pending reaction
    c.SetEnabled(true);   // schedules a new one
    // At 0.5 s the first reaction would have been due; the count of 0 proves that it was killed.
    world.Tick(0.25f);
    EXPECT_EQ(runs, 0);
    // The second reaction was scheduled at 0.25 s, so it is due at 0.75 s.
    world.Tick(0.25f);
    EXPECT_EQ(runs, 1);
    world.Tick(0.25f);
    EXPECT_EQ(runs, 1);
}

}  // namespace
