/*
 * Checks that components with references left unset name each missing one in an error line that
 * ends in the object's path. A table pairs each component with the exact lines it must log; the
 * component is added bare to an object, run for some frames, and the captured errors are compared.
 * A second test calls the shared helper RequireReference directly, once for a reference that is
 * there and once for one that is not.
 */
#include "game/framework/RequiredReference.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/input/InputController.h"
#include "game/race/CharacterRacerController.h"
#include "game/race/CoinsController.h"
#include "game/race/RacersController.h"
#include "game/race/UICoinFXController.h"
#include "game/ui/OnOffIconController.h"
#include "game/ui/UIRacerProgressController.h"

namespace game {
namespace {

using Lines = std::vector<std::string>;

// A component left unwired under /UI/Part says what it misses once, when it starts, and then
// runs frame after frame without a word and without failing.
TEST(RequiredReferenceTest, AnUnwiredComponentSaysWhatItMissesOnceWithItsPath) {
    struct Case {
        const char* what;
        std::function<void(engine::SceneObject&)> add;
        Lines errors;
    };
    const Case cases[] = {
        {"progress bar", [](engine::SceneObject& o) { o.AddComponent<UIRacerProgressController>(); },
         {"No racer list found on /UI/Part", "No race length variable found on /UI/Part",
          "No player progress bar found on /UI/Part", "No player marker found on /UI/Part",
          "No leader marker found on /UI/Part", "No track end found on /UI/Part"}},
        {"coin icons", [](engine::SceneObject& o) { o.AddComponent<UICoinFXController>(); },
         {"No coin icon template found on /UI/Part", "No camera variable found on /UI/Part",
          "No icon destination found on /UI/Part", "No coin event found on /UI/Part"}},
        {"coins", [](engine::SceneObject& o) { o.AddComponent<CoinsController>(); },
         {"No coin total found on /UI/Part", "No reward variable found on /UI/Part"}},
        {"ranking", [](engine::SceneObject& o) { o.AddComponent<RacersController>(); },
         {"No racer list found on /UI/Part"}},
        {"touch sampling", [](engine::SceneObject& o) { o.AddComponent<InputController>(); },
         {"No input variable found on /UI/Part", "No camera variable found on /UI/Part"}},
        {"switch icon", [](engine::SceneObject& o) { o.AddComponent<OnOffIconController>(); },
         {"No switch variable found on /UI/Part", "No image found on /UI/Part"}},
        {"finish order", [](engine::SceneObject& o) { o.AddComponent<CharacterRacerController>(); },
         {"No racer controller found on /UI/Part", "No character move controller found on /UI/Part",
          "No finish position variable found on /UI/Part"}},
    };
    // Each case gets a world and a capture of its own, so errors from one component cannot count
    // towards the next.
    for (const Case& c : cases) {
        engine::World world;
        engine::LogCapture logs;
        engine::SceneObject& root = world.CreateObject("UI");
        engine::SceneObject& part = world.CreateObject("Part", &root.GetTransform());
        c.add(part);
        // Ten frames run so that a component repeating its message would log extra lines and fail
        // the exact comparison below.
        for (int i = 0; i < 10; ++i) world.Tick(0.02f);
        // Order counts as well as content: the lines must come as the table lists them.
        EXPECT_EQ(logs.Texts("error"), c.errors) << c.what;
    }
}

TEST(RequiredReferenceTest, APresentReferenceSaysNothing) {
    engine::World world;
    engine::LogCapture logs;
    // No frame runs here, so the component's own start-up messages stay out of the log and only
    // the helper's line is counted.
    auto& coins = world.CreateObject("Coins").AddComponent<CoinsController>();
    // The flag says whether the reference is present and is handed back as the result; only false
    // logs a line.
    EXPECT_TRUE(RequireReference(coins, true, "coin total"));
    EXPECT_FALSE(RequireReference(coins, false, "coin total"));
    EXPECT_EQ(logs.Texts("error"), (Lines{"No coin total found on /Coins"}));
}

}  // namespace
}  // namespace game
