/*
 * Collects coins by trigger contact or by a direct call, and checks that a coin counts once and
 * then disappears. Collecting sets the animator's trigger and raises the getCoin event with the
 * coin's object; the fixture's handler records this and passes it to the coin arithmetic, which
 * raises nbCoins. The object is removed two seconds later, so the tests step the world frame by
 * frame up to that moment.
 */
#include "game/race/CoinController.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenService.h"
#include "game/framework/IntVariable.h"
#include "game/race/CoinsController.h"

namespace game {
namespace {

// A coin wired as in a level: its pick-up event feeds the coin arithmetic.
class CoinControllerTest : public ::testing::Test {
protected:
    // A power of two has an exact float value, so 128 frames make exactly 2 s and a test can tell
    // frame 127 from frame 128.
    static constexpr float kFrame = 1.0f / 64.0f;  // adds up exactly

    // Members are built in the order of declaration: the world comes first because the others are
    // created in it, and the animator and the event come before the coin whose setup takes their
    // addresses.
    engine::World world;
    engine::LogCapture log;
    GameEventSceneObject& getCoin = world.CreateAsset<GameEventSceneObject>("getCoin");
    IntVariable& nbCoins = world.CreateAsset<IntVariable>("nbCoins");
    IntVariable& nbCoinsToClaim = world.CreateAsset<IntVariable>("nbCoinsToClaim");
    CoinsController& coins = world.CreateObject("Coins").AddComponent<CoinsController>([this](CoinsController& c) {
        c.nbCoins = &nbCoins;
        c.nbCoinsToClaim = &nbCoinsToClaim;
    });
    engine::SceneObject& coinObject = world.CreateObject("Coin");
    engine::Animator& animator = coinObject.AddComponent<engine::Animator>(
        [](engine::Animator& a) { a.AddParameter("get", engine::AnimatorParameterType::TRIGGER); });
    CoinController& coin = coinObject.AddComponent<CoinController>([this](CoinController& c) {
        c.playerTag = "Player";
        c.animator = &animator;
        c.getCoin = &getCoin;
    });
    int raised = 0;
    engine::Ref<engine::SceneObject> raisedWith;

    void SetUp() override {
        getCoin.onInvoke.Add(this, [this](engine::Ref<engine::SceneObject> o) {
            ++raised;
            raisedWith = o;
            coins.OnGetCoin();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    // Each call makes a new object, so two calls with the same tag give two separate colliders.
    engine::Collider& ColliderTagged(const char* tag) {
        engine::SceneObject& o = world.CreateObject(std::string(tag) + "Collider");
        o.SetTag(tag);
        return o.AddComponent<engine::SphereCollider>([](engine::SphereCollider& s) { s.isTrigger = true; });
    }
};

TEST_F(CoinControllerTest, OnlyThePlayersFirstTouchCollectsTheCoin) {
    engine::Collider& food = ColliderTagged("Food");
    engine::Collider& body = ColliderTagged("Player");
    engine::Collider& feet = ColliderTagged("Player");

    coin.OnTriggerEnter(food);
    EXPECT_EQ(raised, 0) << "other tags are ignored";
    EXPECT_FALSE(coin.IsGot());

    coin.OnTriggerEnter(body);
    coin.OnTriggerEnter(feet);  // a second collider of the player
    coin.Get();                 // and a direct call
    EXPECT_TRUE(coin.IsGot());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedWith.Get(), &coinObject);
    EXPECT_EQ(nbCoins.Value(), 1) << "one coin, once";
    EXPECT_TRUE(animator.IsTriggerSet("get"));
}

TEST_F(CoinControllerTest, ACollectedCoinIsRemovedTwoSecondsLaterInRealTime) {
    world.GetTime().SetTimeScale(0);  // even with the game paused
    coin.Get();
    // The reference turns false once the object is destroyed, so it can be tested after the
    // removal, when coinObject must no longer be used.
    engine::Ref<engine::SceneObject> ref(coinObject);
    Frames(127);
    EXPECT_TRUE(ref) << "still showing its animation";
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(CoinControllerTest, ACoinDestroyedBeforeItsRemovalLeavesNothingPending) {
    coin.Get();
    world.Destroy(coinObject);
    Frames(1);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0);
    // 160 frames are 2.5 s, well past the moment at which the removal would have run.
    Frames(160);
    EXPECT_TRUE(log.Texts("error").empty());
}

TEST_F(CoinControllerTest, AnUnwiredCoinIsStillCollectedOnce) {
    // With no tag, animator or event set, collecting has nothing to notify, but the coin still
    // marks itself as got and schedules its removal.
    engine::SceneObject& bare = world.CreateObject("Bare");
    CoinController& c = bare.AddComponent<CoinController>();
    c.Get();
    c.Get();
    EXPECT_TRUE(c.IsGot());
    engine::Ref<engine::SceneObject> ref(bare);
    Frames(128);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log.Texts("error").empty());
}

}  // namespace
}  // namespace game
