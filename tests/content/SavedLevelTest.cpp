#include <gtest/gtest.h>

#include <climits>

#include "content/RaceRunner.h"
#include "content/RaceSetup.h"
#include "engine/core/World.h"
#include "testing/TempDataFolder.h"

using namespace content;

namespace {

// A save file may hold any 32-bit level number (edited by hand, or damaged): the game plays a
// real level from it, and counting on never wraps round.
TEST(SavedLevelTest, LevelNumbersOutsideTheShippedRangeStillPlayARealLevel) {
    struct Case {
        int saved;
        int played, after;
    };
    const Case cases[] = {
        {-5, 0, 1},                  // below the first level: the first level
        {INT_MIN, 0, 1},
        {INT_MAX - 1, INT_MAX - 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},  // the last number stays the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        testing_support::TempDataFolder data("saved", 5);
        testing_support::SaveLevel(data.Path(), c.saved);
        engine::World world;
        RaceRunner runner(world, RaceContent::Load(ContentDirectory()));
        const RaceResult r = runner.PlayOne();
        EXPECT_EQ(r.level, c.played);
        EXPECT_FALSE(r.levelName.empty()) << "a level was built";
        EXPECT_TRUE(r.playerFinished) << Describe(r);
        EXPECT_EQ(r.levelAfter, c.after);
    }
}

}  // namespace
