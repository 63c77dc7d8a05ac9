/*
 * Checks, over many seeded draws, that RandomEnabler switches its own object off at the rate set
 * in percentageDisabling, both when the component is added and at later activations.
 */
#include "game/spawning/RandomEnabler.h"

#include <gtest/gtest.h>


#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {
namespace {

TEST(RandomEnablerTest, SwitchesItsObjectOffWithTheGivenProbabilityAtEachEnabling) {
    engine::World world;
    struct Case {
        float probability;
        int minimum, maximum;  // objects off out of 200
    };
    // Probabilities 0 and 1 must hold exactly; 0.3 expects about 0.3 * 200 = 60, so 40 to 80
    // leaves room for chance.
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
        // Switching off first makes the next call a real activation, whatever the last draw left.
        o.SetActive(false);
        o.SetActive(true);
        if (!o.ActiveSelf()) ++off;
    }
    EXPECT_GT(off, 20);
    EXPECT_LT(off, 80);
}

}  // namespace
}  // namespace game
