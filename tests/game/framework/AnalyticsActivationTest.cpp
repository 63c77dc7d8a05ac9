/*
 * Checks that a component starts the analytics service once, on the first tick and not when it is
 * added, and then runs its reaction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/services/RecordingGameAnalytics.h"
#include "engine/services/Services.h"
#include "game/framework/AnalyticsActivation.h"

using namespace engine;
using namespace game;

namespace {

TEST(AnalyticsActivationTest, StartsTheServiceBeforeTheFirstFrameThenRunsItsReaction) {
    World world;
    auto fake = std::make_unique<RecordingGameAnalytics>();
    RecordingGameAnalytics* analytics = fake.get();
    Services::Install(std::move(fake));
    // Starting at -1 tells a reaction that never ran from one that ran too early, which would
    // store 0.
    int callsSeenByReaction = -1;
    world.CreateObject("Analytics").AddComponent<AnalyticsActivation>([&](AnalyticsActivation& a) {
        a.onInitialize.callbackEvent.AddPersistentListener([&] { callsSeenByReaction = analytics->initializeCalls; });
    });
    EXPECT_EQ(analytics->initializeCalls, 0);

    world.Tick(0.02f);
    // A second frame shows that the start is not repeated.
    world.Tick(0.02f);
    EXPECT_EQ(analytics->initializeCalls, 1);
    EXPECT_EQ(callsSeenByReaction, 1) << "the reaction runs after the service was started";
    Services::ResetAll();
}

}  // namespace
