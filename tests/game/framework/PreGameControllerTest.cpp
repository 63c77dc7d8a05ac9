/*
 * Reports module loads one at a time to a controller and records, after each report, how often its
 * completion reaction has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/framework/PreGameController.h"

using namespace engine;
using namespace game;

namespace {

TEST(PreGameControllerTest, RunsItsReactionOnceWhenTheCountReachesTheExpectedNumberExactly) {
    struct Case {
        int nbModulesToLoad;
        std::vector<int> runsAfterEachReport;
    };
    // The reaction runs when the count equals the expected number, not when it is at or above it.
    // With 3 it runs on the third report and not on the fourth or fifth. With 0 or -1 it never
    // runs, since the first report already makes the count 1.
    const Case cases[] = {
        {3, {0, 0, 1, 1, 1}},
        {1, {1, 1}},
        {0, {0, 0, 0}},
        {-1, {0, 0}},
    };
    World world;
    for (const Case& c : cases) {
        int runs = 0;
        auto& pre = world.CreateObject("PreGame").AddComponent<PreGameController>([&](PreGameController& p) {
            p.nbModulesToLoad = c.nbModulesToLoad;
            p.onAllModulesLoaded.callbackEvent.AddPersistentListener([&] { ++runs; });
        });
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.runsAfterEachReport.size(); ++i) {
            pre.OnModuleLoaded();
            seen.push_back(runs);
        }
        EXPECT_EQ(seen, c.runsAfterEachReport) << "nbModulesToLoad " << c.nbModulesToLoad;
        EXPECT_EQ(pre.NbModulesLoaded(), static_cast<int>(c.runsAfterEachReport.size()));
    }
}

}  // namespace
