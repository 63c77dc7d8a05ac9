#include "game/race/CharacterEatController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/race/RacerFixture.h"

using namespace engine;
using namespace game;
using namespace game::testing;

namespace {

// The fixture's eater: 4 bites to full, "moveSpeed" 1..2, size 1..1.5.
struct CharacterEatControllerTest : RacerFixture {
    CharacterEatControllerTest() { BuildCourse({.gapLength = 20, .waterLevel = -1000}); }

    Racer Ready(Vec3 at = {0, 0.2f, 0}, float nbFoodMax = 4, float flyWeightDeltaTime = 0) {
        Racer r = MakeRacer(at, {}, [&](CharacterEatController& e) {
            e.nbFoodMax = nbFoodMax;
            e.flyWeightDeltaTime = flyWeightDeltaTime;
        });
        Step();
        return r;
    }
    void TakeOff(Racer& r) {
        r.body->SetPosition({r.object->GetTransform().Position().x, 0.2f, 20});
        r.body->SetVelocity(Vec3(0));
        Step();
        ASSERT_TRUE(r.move->IsFlying());
    }
};

TEST_F(CharacterEatControllerTest, FourBitesFillTheWeightAndAFifthStillCounts) {
    Racer r = Ready();
    int eats = 0;
    r.eat->onEat.Add(this, [&] { ++eats; });
    const float weights[] = {0.25f, 0.5f, 0.75f, 1, 1};
    for (int bite = 0; bite < 5; ++bite) {
        Feed(r, 1);
        const float w = weights[bite];
        EXPECT_FLOAT_EQ(r.eat->Weight(), w) << "bite " << bite + 1;
        EXPECT_EQ(eats, bite + 1);
        EXPECT_FLOAT_EQ(r.animator->GetFloat("moveSpeed"), 1 + w);
        Step();
        EXPECT_FLOAT_EQ(r.object->GetTransform().LocalScale().x, 1 + 0.5f * w);
        EXPECT_FLOAT_EQ(r.object->GetTransform().LocalScale().y, 1 + 0.5f * w);
    }
}

TEST_F(CharacterEatControllerTest, OnlyFreshFoodUnderTheFoodTagFeeds) {
    Racer r = Ready();
    FoodController& eaten = MakeFood({0, -100, -100});
    eaten.Eat();
    SceneObject& rock = world.CreateObject("Rock");
    auto& rockCollider = rock.AddComponent<SphereCollider>([](SphereCollider& c) { c.isTrigger = true; });
    // Tagged as food, with no food on it or above it: a content slip that feeds nobody.
    SceneObject& bare = world.CreateObject("Crumb");
    bare.SetTag(kFoodTag);
    auto& bareCollider = bare.AddComponent<SphereCollider>([](SphereCollider& c) { c.isTrigger = true; });
    // Food whose collider sits on a child.
    FoodController& parent = MakeFood({0, -100, -90});
    parent.Owner().GetComponent<Collider>()->SetEnabled(false);
    SceneObject& child = world.CreateObject("Bite", &parent.GetTransform());
    child.SetTag(kFoodTag);
    auto& childCollider = child.AddComponent<SphereCollider>([](SphereCollider& c) { c.isTrigger = true; });

    r.eat->OnTriggerEnter(*eaten.Owner().GetComponent<Collider>());
    r.eat->OnTriggerEnter(rockCollider);
    r.eat->OnTriggerEnter(bareCollider);
    EXPECT_FLOAT_EQ(r.eat->Weight(), 0);
    r.eat->OnTriggerEnter(childCollider);
    EXPECT_FLOAT_EQ(r.eat->Weight(), 0.25f);
    EXPECT_TRUE(parent.IsEaten());
    EXPECT_TRUE(logs.Texts("error").empty());
}

// Both racers touch the food in the same step: the first contact eats it, the second finds
// it eaten and gets nothing.
TEST_F(CharacterEatControllerTest, TwoRacersOnOneFood) {
    Racer a = Ready({-0.6f, 0, 0});
    Racer b = Ready({0.6f, 0, 0});
    int eats = 0;
    a.eat->onEat.Add(this, [&] { ++eats; });
    b.eat->onEat.Add(this, [&] { ++eats; });
    FoodController& food = MakeFood({0, 1, 0});
    Step();
    EXPECT_TRUE(food.IsEaten());
    EXPECT_EQ(eats, 1);
    EXPECT_FLOAT_EQ(a.eat->Weight() + b.eat->Weight(), 0.25f);
}

TEST_F(CharacterEatControllerTest, ABiteInFlightEndsTheFlightBeforeTheWeightGrows) {
    Racer r = Ready();
    TakeOff(r);
    std::vector<std::string> events;
    r.eat->onEatOnFly.Add(this, [&] { events.push_back("eatOnFly w=" + std::to_string(r.eat->Weight())); });
    r.move->onFly.Add(this, [&](bool f) { events.push_back(f ? "fly" : "land"); });
    r.eat->onEat.Add(this, [&] { events.push_back("eat w=" + std::to_string(r.eat->Weight())); });
    FoodController& food = MakeFood({0, -100, -100});
    bool foodEatenAtEatOnFly = true;
    r.eat->onEatOnFly.Add(this, [&] { foodEatenAtEatOnFly = food.IsEaten(); });

    r.eat->OnTriggerEnter(*food.Owner().GetComponent<Collider>());
    // The locomotion joined onEatOnFly at its start, before this test, so its landing comes
    // first; the weight and the food only change after the whole list has run.
    EXPECT_EQ(events, (std::vector<std::string>{"land", "eatOnFly w=0.000000", "eat w=0.250000"}));
    EXPECT_FALSE(foodEatenAtEatOnFly);
    EXPECT_FALSE(r.move->IsFlying());
    EXPECT_FALSE(r.eat->IsFarting());
}

// Farting drains weight per frame only while it stays above 0.1; once at or below, the rest
// stays until the next bite.
TEST_F(CharacterEatControllerTest, FartingFlightDrainsTheWeightDownToJustBelowATenth) {
    struct Case {
        float nbFoodMax;  // one bite each
        float afterFirstFrame;
        bool farting;
    };
    const Case cases[] = {
        {2, 0.45f, true},
        {1 / 0.12f, 0.07f, false},
        {10, 0.1f, false},  // at 0.1 nothing drains
    };
    float x = 0;
    for (const Case& c : cases) {
        Racer r = Ready({x += 3, 0.2f, 0}, c.nbFoodMax, 2.5f);  // 0.05 per 0.02 s frame
        Feed(r, 1);
        TakeOff(r);  // the frame of take-off drains already
        EXPECT_NEAR(r.eat->Weight(), c.afterFirstFrame, 1e-5f) << c.nbFoodMax;
        EXPECT_EQ(r.eat->IsFarting(), c.farting) << c.nbFoodMax;
        if (!c.farting) {
            Step(5);
            EXPECT_NEAR(r.eat->Weight(), c.afterFirstFrame, 1e-5f) << c.nbFoodMax;
        }
    }
}

TEST_F(CharacterEatControllerTest, LandingPassesTheWeightLeftToTheRunningAnimation) {
    Racer r = Ready({0, 0.2f, 0}, 2, 2.5f);
    Feed(r, 1);
    EXPECT_FLOAT_EQ(r.animator->GetFloat("moveSpeed"), 1.5f);
    TakeOff(r);
    Step(3);  // 0.5 - 4 x 0.05
    EXPECT_FLOAT_EQ(r.animator->GetFloat("moveSpeed"), 1.5f);  // unchanged in the air
    r.body->SetPosition({0, 0.2f, 0});
    Step();
    EXPECT_FALSE(r.move->IsFlying());
    EXPECT_NEAR(r.animator->GetFloat("moveSpeed"), 1.3f, 1e-5f);
    // The running impulse too: speedRange (1, 3) at weight 0.3, on a body of mass 2.
    r.move->UpdateDirection({1, 0, 0});
    r.body->SetPosition({0, 0.2f, 0});
    r.body->SetVelocity(Vec3(0));
    Step();
    EXPECT_NEAR(r.body->Velocity().x, 1.6f / 2, 1e-5f);
}

// The fat shape follows the weight a tenth of the way per 0.02 s step (5 per second).
TEST_F(CharacterEatControllerTest, FatShapeFollowsTheWeightSmoothly) {
    Racer r = Ready();
    Feed(r, 4);
    Step();
    EXPECT_NEAR(r.mesh->GetBlendShapeWeight(0), 10, 1e-3f);
    Step();
    EXPECT_NEAR(r.mesh->GetBlendShapeWeight(0), 19, 1e-3f);
    Step(200);
    EXPECT_NEAR(r.mesh->GetBlendShapeWeight(0), 100, 1e-3f);
}

TEST_F(CharacterEatControllerTest, RestartEmptiesTheRacer) {
    Racer r = Ready({0, 0.2f, 0}, 4, 1);
    Feed(r, 3);
    TakeOff(r);
    ASSERT_TRUE(r.eat->IsFarting());
    Step(10);
    r.eat->Restart();
    EXPECT_FLOAT_EQ(r.eat->Weight(), 0);
    EXPECT_FALSE(r.eat->IsFarting());
    EXPECT_FALSE(r.eat->CanFart());
    EXPECT_FLOAT_EQ(r.animator->GetFloat("moveSpeed"), 1);
    EXPECT_FLOAT_EQ(r.mesh->GetBlendShapeWeight(0), 0);
    EXPECT_GT(r.object->GetTransform().LocalScale().x, 1);  // the scale follows at the next frame
    Step();
    EXPECT_FLOAT_EQ(r.object->GetTransform().LocalScale().x, 1);
    // It no longer drains: it takes the flight as landed until the locomotion says otherwise.
    Feed(r, 2);
    Step(3);
    EXPECT_FLOAT_EQ(r.eat->Weight(), 0.5f);
}

TEST_F(CharacterEatControllerTest, UnsubscribesFromTheLocomotionWhenDestroyed) {
    Racer r = Ready();
    const auto flies = r.move->onFly.Count();
    world.DestroyImmediate(*r.eat);
    EXPECT_EQ(r.move->onFly.Count(), flies - 1);
    TakeOff(r);
    EXPECT_TRUE(logs.Texts("error").empty());
}

}  // namespace
