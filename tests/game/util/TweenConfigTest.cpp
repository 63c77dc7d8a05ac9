/*
 * Checks that the config component hands its two capacities to the world's tween service when the
 * world first ticks, and what those capacities are by default.
 */
#include "game/util/TweenConfig.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace game {
namespace {

TEST(TweenConfigTest, RaisesTheServicePoolsBeforeTheFirstUpdate) {
    engine::World world;
    engine::TweenService& tweens = world.Tweens();
    const int tweenersBefore = tweens.TweenCapacity();
    world.CreateObject("Config").AddComponent<TweenConfig>([](TweenConfig& c) {
        c.tweenersCapacity = 640;
        c.sequencesCapacity = 120;
    });
    // Creating the component must leave the pools alone; the tick below is what applies the
    // settings.
    EXPECT_EQ(tweens.TweenCapacity(), tweenersBefore) << "not on creation";
    world.Tick(0.02f);
    // The values are minimums, so a larger pool passes too.
    EXPECT_GE(tweens.TweenCapacity(), 640);
    EXPECT_GE(tweens.SequenceCapacity(), 120);
}

TEST(TweenConfigTest, DefaultsTo200TweensAnd50Sequences) {
    const TweenConfig config;
    EXPECT_EQ(config.tweenersCapacity, 200);
    EXPECT_EQ(config.sequencesCapacity, 50);
}

}  // namespace
}  // namespace game
