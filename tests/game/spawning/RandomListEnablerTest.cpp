/*
 * Gives a RandomListEnabler three objects and checks that exactly one is active after start-up and
 * after each Change, and that an empty list logs one error.
 */
#include "game/spawning/RandomListEnabler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {
namespace {

TEST(RandomListEnablerTest, KeepsExactlyOneObjectOn) {
    engine::World world;
    std::vector<engine::Ref<engine::SceneObject>> hats;
    // The three start active, so a count of one proves that the others were switched off.
    for (const char* name : {"Cap", "Crown", "Beanie"}) hats.emplace_back(&world.CreateObject(name));
    auto& enabler = world.CreateObject("Hats").AddComponent<RandomListEnabler>([&](RandomListEnabler& e) { e.objects = hats; });
    auto onCount = [&] {
        int n = 0;
        for (auto& h : hats) n += h->ActiveSelf() ? 1 : 0;
        return n;
    };
    engine::Random::InitState(4);
    world.Tick(0.02f);
    EXPECT_EQ(onCount(), 1);
    ASSERT_TRUE(enabler.currentActivated);
    EXPECT_TRUE(enabler.currentActivated->ActiveSelf());
    std::set<std::string> seen;
    // With the seed fixed, the 30 picks repeat from run to run; together they must reach all three
    // names.
    for (int i = 0; i < 30; ++i) {
        enabler.Change();
        EXPECT_EQ(onCount(), 1);
        seen.insert(enabler.currentActivated->Name());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomListEnablerTest, AnEmptyListIsAnError) {
    engine::World world;
    engine::LogCapture errors;
    world.CreateObject("Hats").AddComponent<RandomListEnabler>();
    world.Tick(0.02f);
    EXPECT_EQ(errors.Texts("error"), (std::vector<std::string>{"Trying to get random item of empty list."}));
}

}  // namespace
}  // namespace game
