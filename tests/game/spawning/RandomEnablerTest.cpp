#include "game/spawning/RandomEnabler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/spawning/RandomListEnabler.h"

namespace game {
namespace {

TEST(RandomEnablerTest, SwitchesItsObjectOffWithTheGivenProbabilityAtEachEnabling) {
    engine::World world;
    struct Case {
        float probability;
        int minimum, maximum;  // objects off out of 200
    };
    for (const Case& c : {Case{0, 0, 0}, {1, 200, 200}, {0.3f, 40, 80}}) {
        engine::Random::InitState(3);
        int off = 0;
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& o = world.CreateObject("Bush");
            o.AddComponent<RandomEnabler>([&](RandomEnabler& e) { e.percentageDisabling = c.probability; });
            if (!o.ActiveSelf()) ++off;
        }
        EXPECT_GE(off, c.minimum) << c.probability;
        EXPECT_LE(off, c.maximum) << c.probability;
    }

    // Every enabling draws again.
    engine::SceneObject& o = world.CreateObject("Bush");
    o.AddComponent<RandomEnabler>([&](RandomEnabler& e) { e.percentageDisabling = 0.5f; });
    int off = 0;
    for (int i = 0; i < 100; ++i) {
        o.SetActive(false);
        o.SetActive(true);
        if (!o.ActiveSelf()) ++off;
    }
    EXPECT_GT(off, 20);
    EXPECT_LT(off, 80);
}

TEST(RandomListEnablerTest, KeepsExactlyOneObjectOn) {
    engine::World world;
    std::vector<engine::Ref<engine::SceneObject>> hats;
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
