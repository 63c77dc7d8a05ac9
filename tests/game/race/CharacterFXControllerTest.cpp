#include "game/race/CharacterFXController.h"

#include <gtest/gtest.h>

#include "game/race/RacerFixture.h"

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

struct CharacterFXControllerTest : RacerFixture {
    CharacterFXControllerTest() { BuildCourse({.gapLength = 20, .waterLevel = -1000}); }

    ObjectPoolController& pool = MakePool();
    Racer r = MakeRacer({0, 0.2f, 0});
    Effects e = AddEffects(r);

    int ActiveEffects() {
        int n = 0;
        for (const auto& entry : pool.PooledObjectsByType())
            for (const auto& copy : entry.second)
                if (copy && copy->ActiveSelf()) ++n;
        return n;
    }
    void TakeOff() {
        r.body->SetPosition({0, 0.2f, 20});
        r.body->SetVelocity(Vec3(0));
        Step();
        ASSERT_TRUE(r.move->IsFlying());
    }
    void Land() {
        r.body->SetPosition({0, 0.2f, 0});
        r.body->SetVelocity(Vec3(0));
        Step();
        ASSERT_FALSE(r.move->IsFlying());
    }
};

TEST_F(CharacterFXControllerTest, DustWhileRunningAndTheFartTrailWhileFarting) {
    Step();
    EXPECT_TRUE(e.dust->IsPlaying());  // the first frame starts it
    EXPECT_FALSE(e.fart->IsPlaying());

    Feed(r, 2);
    TakeOff();
    EXPECT_FALSE(e.dust->IsPlaying());
    EXPECT_TRUE(e.fart->IsPlaying());
    Land();
    EXPECT_TRUE(e.dust->IsPlaying());
    EXPECT_FALSE(e.fart->IsPlaying());

    // Too light to fart: the dust stops in the air and no trail shows.
    r.eat->Restart();
    TakeOff();
    EXPECT_FALSE(e.dust->IsPlaying());
    EXPECT_FALSE(e.fart->IsPlaying());
}

// The effects are only started and stopped on a change of state, so something else may
// play them in between (a cut-scene, say) without being stopped every frame.
TEST_F(CharacterFXControllerTest, LoopingEffectsAreOnlyTouchedOnAChange) {
    Step();
    e.dust->Stop();
    Step(3);
    EXPECT_FALSE(e.dust->IsPlaying());
}

TEST_F(CharacterFXControllerTest, EveryBitePopsAndShowsAnEatEffectAtTheMouth) {
    Step();
    Feed(r, 4);
    e.container->ResetTrigger("pop");
    EXPECT_EQ(ActiveEffects(), 4);  // the pool grew for the bites it had no free copy for
    Feed(r, 1);                      // at full weight: the weight stays, the effects still play
    EXPECT_FLOAT_EQ(r.eat->Weight(), 1);
    EXPECT_TRUE(e.container->IsTriggerSet("pop"));
    EXPECT_EQ(ActiveEffects(), 5);
    for (const auto& entry : pool.PooledObjectsByType())
        for (const auto& copy : entry.second)
            EXPECT_LT(glm::distance(copy->GetTransform().Position(), e.mouth->GetTransform().Position()), 1e-5f);
}

TEST_F(CharacterFXControllerTest, SplashWhenTheRacerStartsFloating) {
    Step();
    EXPECT_FALSE(e.splash->IsPlaying());
    r.move->onFall.Invoke();
    EXPECT_TRUE(e.splash->IsPlaying());
}

TEST_F(CharacterFXControllerTest, RestartStopsTheTrailAndRunsTheDust) {
    Step();
    Feed(r, 2);
    TakeOff();
    ASSERT_TRUE(e.fart->IsPlaying());
    e.fx->Restart();
    EXPECT_FALSE(e.fart->IsPlaying());
    EXPECT_TRUE(e.dust->IsPlaying());
    Step();  // still flying: the dust stops again
    EXPECT_FALSE(e.dust->IsPlaying());
    EXPECT_TRUE(e.fart->IsPlaying());
}

// Safe behaviour: without a pool (or with effects missing) a bite still pops, and nothing fails.
TEST_F(CharacterFXControllerTest, MissingPoolOrEffectsAreSkipped) {
    Step();
    currentPool.SetValue(nullptr);
    e.fx->fartFX = nullptr;
    Feed(r, 2);
    EXPECT_TRUE(e.container->IsTriggerSet("pop"));
    EXPECT_EQ(ActiveEffects(), 0);
    TakeOff();
    EXPECT_TRUE(logs.Texts("error").empty());
}

TEST_F(CharacterFXControllerTest, UnsubscribesWhenDestroyed) {
    Step();
    const auto eats = r.eat->onEat.Count(), falls = r.move->onFall.Count();
    world.DestroyImmediate(*e.fx);
    EXPECT_EQ(r.eat->onEat.Count(), eats - 1);
    EXPECT_EQ(r.move->onFall.Count(), falls - 1);
}

}  // namespace
