/*
 * Checks the component that passes a racer's eating and farting on to shared game assets. The
 * fixture lays a course with a gap, attaches the component to a ready racer, and listens to both
 * assets. Tests then feed the racer or move its body over the gap, step the world, and count what
 * the listeners heard.
 */
#include "game/race/PlayerEatController.h"

#include <gtest/gtest.h>

#include "game/framework/BasicGameEvent.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IBasicGameEventListener.h"
#include "game/framework/IGameEventListener.h"
#include "game/race/RacerFixture.h"

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

struct RaiseCounter : IGameEventListener, IBasicGameEventListener {
    int count = 0;
    void Invoke() override { ++count; }
};

struct PlayerEatControllerTest : RacerFixture {
    PlayerEatControllerTest() {
        // The water lies far below the course, so a racer held over the gap stays in flight
        // instead of sinking during the test.
        BuildCourse({.gapLength = 20, .waterLevel = -1000});
        playerEat.AddListener(raises);
        playerIsFarting.AddOnChangeCallback(this, [this] { ++fartingChanges; });
    }

    BoolVariable& playerIsFarting = world.CreateAsset<BoolVariable>("PlayerIsFarting");
    BasicGameEvent& playerEat = world.CreateAsset<BasicGameEvent>("PlayerEat");
    RaiseCounter raises;
    int fartingChanges = 0;
    Racer r = MakeRacer({0, 0.2f, 0});
    // Declared last because its initializer needs the two assets and the racer, and members are
    // initialized in declaration order.
    PlayerEatController& hooks = r.object->AddComponent<PlayerEatController>([this](PlayerEatController& p) {
        p.playerIsFarting = &playerIsFarting;
        p.playerEat = &playerEat;
    });
};

TEST_F(PlayerEatControllerTest, EveryBiteRaisesPlayerEatEvenAtFullWeight) {
    Step();
    Feed(r, 4);
    EXPECT_EQ(raises.count, 4);
    // The weight reads 1 after this fifth bite, yet the raise count still goes from 4 to 5.
    Feed(r, 1);
    EXPECT_FLOAT_EQ(r.eat->Weight(), 1);
    EXPECT_EQ(raises.count, 5);
}

TEST_F(PlayerEatControllerTest, PublishesWhetherThePlayerFartsEveryFrame) {
    Step();
    Feed(r, 2);
    EXPECT_FALSE(playerIsFarting.Value());
    // Putting the body over the gap and clearing its velocity starts the flight without a jump;
    // food eaten beforehand is what it farts with.
    r.body->SetPosition({0, 0.2f, 20});
    r.body->SetVelocity(Vec3(0));
    Step();
    ASSERT_TRUE(r.move->IsFlying());
    EXPECT_TRUE(playerIsFarting.Value());
    Step(5);
    EXPECT_EQ(fartingChanges, 1);  // written every frame, heard on change only
    r.body->SetPosition({0, 0.2f, 0});
    Step();
    EXPECT_FALSE(playerIsFarting.Value());
    EXPECT_EQ(fartingChanges, 2);
}

TEST_F(PlayerEatControllerTest, UnsubscribesWhenDestroyed) {
    Step();
    // Other subscribers may share this event, so the test compares with the count before and
    // expects exactly one fewer.
    const auto eats = r.eat->onEat.Count();
    world.DestroyImmediate(hooks);
    EXPECT_EQ(r.eat->onEat.Count(), eats - 1);
    Feed(r, 1);
    EXPECT_EQ(raises.count, 0);
}

}  // namespace
