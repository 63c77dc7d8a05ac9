/*
 * Checks a RagdollController, which switches a character between its animator and physics and
 * merges the contacts of its bones into one set of events. At start-up it collects the bodies and
 * colliders below it and subscribes to the RigidbodyController on each bone. The tests call those
 * relays directly instead of staging real collisions, then read the per-object counts and the log
 * of announced events. Other tests flip the ragdoll on and off and look at the animator, bodies
 * and colliders.
 */
#include "game/feedback/RagdollController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/feedback/RigidbodyController.h"

namespace game {
namespace {

using Mode = engine::CollisionDetectionMode;

// A character root with an animator and three bones, each a kinematic body with a box and a
// contact relay; a ball and a wall stand for the objects that touch them.
class RagdollControllerTest : public ::testing::Test {
protected:
    engine::World world;
    engine::SceneObject& root = world.CreateObject("Character");
    engine::Animator& animator = root.AddComponent<engine::Animator>();
    // Calls Bone while the fixture is still being built, so world and root have to be declared
    // above it.
    std::vector<engine::SceneObject*> bones = {&Bone("Hips", 0), &Bone("Spine", 1), &Bone("Head", 2)};
    engine::SceneObject& ball = world.CreateObject("Ball");
    engine::Collider& ballCollider = ball.AddComponent<engine::SphereCollider>();
    engine::SceneObject& wall = world.CreateObject("Wall");
    engine::Collider& wallCollider = wall.AddComponent<engine::BoxCollider>();
    RagdollController* ragdoll = nullptr;
    // The announced events in order, as a short kind and the name of the other object, such as
    // "tenter Ball" for a trigger enter.
    std::vector<std::string> heard;

    RagdollControllerTest() {
        // Both are moved well away from the bones, so that physics makes no contacts of its own
        // and the relays carry only what a test sends.
        ball.GetTransform().SetPosition({10, 0, 0});
        wall.GetTransform().SetPosition({-10, 0, 0});
    }
    engine::SceneObject& Bone(const char* name, float y) {
        engine::SceneObject& b = world.CreateObject(name, &root.GetTransform());
        b.GetTransform().SetLocalPosition({0, y, 0});
        // Boxes of 0.5 on bones that stand 1 apart leave gaps of 0.5, so the bones do not touch
        // each other.
        b.AddComponent<engine::BoxCollider>([](auto& c) { c.size = engine::Vec3(0.5f); });
        b.AddComponent<engine::Rigidbody>([](auto& r) { r.isKinematic = true; });
        b.AddComponent<RigidbodyController>();
        return b;
    }
    // Listens before the tick, so anything announced during start-up would be recorded too. The
    // tick then runs start-up; until it has, the controller is not subscribed to the relays and
    // holds no bodies.
    RagdollController& Make(const std::function<void(RagdollController&)>& init = {}) {
        ragdoll = &root.AddComponent<RagdollController>(init);
        ragdoll->onAnyTriggerEnter.Add(this, [this](engine::Collider& c) { heard.push_back("tenter " + c.Owner().Name()); });
        ragdoll->onAnyTriggerExit.Add(this, [this](engine::Collider& c) { heard.push_back("texit " + c.Owner().Name()); });
        ragdoll->onAnyCollisionEnter.Add(this,
                                         [this](const engine::Collision& c) { heard.push_back("center " + c.sceneObject->Name()); });
        ragdoll->onAnyCollisionExit.Add(this,
                                        [this](const engine::Collision& c) { heard.push_back("cexit " + c.sceneObject->Name()); });
        world.Tick(0.02f);
        return *ragdoll;
    }
    RigidbodyController& Relay(int bone) { return *bones[bone]->GetComponent<RigidbodyController>(); }
    engine::Rigidbody& Body(int bone) { return *bones[bone]->GetComponent<engine::Rigidbody>(); }
    engine::Collider& Box(int bone) { return *bones[bone]->GetComponent<engine::Collider>(); }
    // Fills in just the collider and the object, which is what the controller needs to count a
    // contact and the listeners to name it.
    engine::Collision HitBy(engine::SceneObject& o, engine::Collider& c) {
        engine::Collision k;
        k.collider = &c;
        k.sceneObject = &o;
        return k;
    }
};

TEST_F(RagdollControllerTest, AnObjectOnSeveralBonesIsAnnouncedOnceInAndOnceOut) {
    RagdollController& r = Make();
    // The count climbs 1, 2, 3, and only the step from 0 to 1 is announced. The exits mirror this:
    // 3 to 2 and 2 to 1 are silent, 1 to 0 is reported.
    for (int b = 0; b < 3; ++b) Relay(b).OnTriggerEnter(ballCollider);
    EXPECT_EQ(r.TriggerCount(ball.InstanceId()), 3);
    Relay(1).OnTriggerExit(ballCollider);
    Relay(0).OnTriggerExit(ballCollider);
    EXPECT_EQ(heard, (std::vector<std::string>{"tenter Ball"}));
    Relay(2).OnTriggerExit(ballCollider);
    EXPECT_EQ(heard, (std::vector<std::string>{"tenter Ball", "texit Ball"}));
    EXPECT_EQ(r.TriggerCount(ball.InstanceId()), 0);
}

TEST_F(RagdollControllerTest, TriggersAndCollisionsAreCountedApartPerObject) {
    RagdollController& r = Make();
    Relay(0).OnTriggerEnter(ballCollider);
    Relay(1).OnCollisionEnter(HitBy(ball, ballCollider));
    Relay(2).OnCollisionEnter(HitBy(wall, wallCollider));
    Relay(0).OnCollisionEnter(HitBy(wall, wallCollider));
    EXPECT_EQ(r.TriggerCount(ball.InstanceId()), 1);
    EXPECT_EQ(r.CollisionCount(ball.InstanceId()), 1);
    EXPECT_EQ(r.CollisionCount(wall.InstanceId()), 2);
    Relay(1).OnCollisionExit(HitBy(ball, ballCollider));
    Relay(2).OnCollisionExit(HitBy(wall, wallCollider));
    Relay(0).OnCollisionExit(HitBy(wall, wallCollider));
    // The ball is announced once as a trigger and once as a collision, since the two counts are
    // separate. The wall enters on two bones but appears once each way, and the ball's trigger
    // never ends, so there is no "texit Ball".
    EXPECT_EQ(heard, (std::vector<std::string>{"tenter Ball", "center Ball", "center Wall", "cexit Ball", "cexit Wall"}));
}

TEST_F(RagdollControllerTest, ExitsWithoutEntersAndContactsBeforeStartUpAreIgnored) {
    Relay(0).OnTriggerEnter(ballCollider);  // before the controller exists
    RagdollController& r = Make();
    Relay(0).OnTriggerExit(ballCollider);
    Relay(1).OnCollisionExit(HitBy(wall, wallCollider));
    EXPECT_TRUE(heard.empty());
    // A real enter after the stray exits proves that they left the count at 0. Had one taken it to
    // -1, this would bring it to 0 instead of 1.
    Relay(0).OnTriggerEnter(ballCollider);
    EXPECT_EQ(r.TriggerCount(ball.InstanceId()), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"tenter Ball"}));
}

TEST_F(RagdollControllerTest, SwitchingOnHandsTheBonesToPhysics) {
    // Disabled before start-up to show two things: a disabled collider is still collected, and the
    // argument of EnableRagdoll decides whether it is switched on.
    Box(1).SetEnabled(false);
    RagdollController& r = Make();
    EXPECT_EQ(r.Rigidbodies().size(), 3u);
    EXPECT_EQ(r.Colliders().size(), 3u);
    EXPECT_EQ(r.CurrentAnimator(), &animator);

    r.EnableRagdoll(false);
    EXPECT_FALSE(animator.Enabled());
    for (int b = 0; b < 3; ++b) {
        EXPECT_FALSE(Body(b).IsKinematic()) << b;
        EXPECT_EQ(Body(b).collisionDetectionMode, Mode::CONTINUOUS_DYNAMIC) << b;
    }
    EXPECT_FALSE(Box(1).Enabled());  // colliders keep their state
    r.EnableRagdoll(true);
    EXPECT_TRUE(Box(1).Enabled());
}

TEST_F(RagdollControllerTest, SwitchingOffHandsTheBonesBackToTheAnimator) {
    // offMode is the detection mode the bodies get when the ragdoll goes off. Setting it to
    // DISCRETE makes the change visible, as switching on leaves them at CONTINUOUS_DYNAMIC.
    RagdollController& r = Make([](RagdollController& c) { c.offMode = Mode::DISCRETE; });
    r.EnableRagdoll(false);
    r.DisableRagdoll(false);
    EXPECT_TRUE(animator.Enabled());
    for (int b = 0; b < 3; ++b) {
        EXPECT_TRUE(Body(b).IsKinematic()) << b;
        EXPECT_EQ(Body(b).collisionDetectionMode, Mode::DISCRETE) << b;
        EXPECT_TRUE(Box(b).Enabled()) << b;
    }
    // The argument works the other way round from EnableRagdoll: true switches the colliders off,
    // false leaves them as they are.
    r.DisableRagdoll(true);
    for (int b = 0; b < 3; ++b) EXPECT_FALSE(Box(b).Enabled()) << b;
}

TEST_F(RagdollControllerTest, StartUpFlags) {
    struct Case {
        bool enable, disable;
        // The state expected after one tick. The bone starts with its animator on, a kinematic
        // body and an enabled collider, so the last case, with no flag set, changes nothing.
        bool animatorOn, kinematic, collidersOn;
    };
    // Both set: only the switch on runs, so the colliders keep their scene state.
    for (const Case& c : {Case{true, true, false, false, true}, Case{true, false, false, false, true},
                          Case{false, true, true, true, false}, Case{false, false, true, true, true}}) {
        // A fresh world for each case, because the flags are read only when a controller starts.
        engine::World w;
        engine::SceneObject& character = w.CreateObject("Character");
        auto& a = character.AddComponent<engine::Animator>();
        // This bone has no contact relay, so start-up also has to cope with a body that offers
        // nothing to subscribe to.
        engine::SceneObject& bone = w.CreateObject("Hips", &character.GetTransform());
        auto& box = bone.AddComponent<engine::BoxCollider>();
        auto& body = bone.AddComponent<engine::Rigidbody>([](auto& rb) { rb.isKinematic = true; });
        character.AddComponent<RagdollController>([&](RagdollController& r) {
            r.enableOnStart = c.enable;
            r.disableOnStart = c.disable;
        });
        w.Tick(0.02f);
        EXPECT_EQ(a.Enabled(), c.animatorOn) << c.enable << c.disable;
        EXPECT_EQ(body.IsKinematic(), c.kinematic) << c.enable << c.disable;
        EXPECT_EQ(box.Enabled(), c.collidersOn) << c.enable << c.disable;
    }
}

TEST_F(RagdollControllerTest, PushingAllBonesMovesThemOnlyWhenTheRagdollIsOn) {
    RagdollController& r = Make();
    // The bodies are still kinematic here, and a kinematic body does not react to forces.
    r.AddForceToAll({0, 0, 2}, engine::ForceMode::IMPULSE);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(Body(b).Velocity(), engine::Vec3(0)) << b;
    r.EnableRagdoll(false);
    world.Tick(0.02f);  // the bodies join the simulation as dynamic
    // Clears whatever speed that frame gave the bodies, so the check below sees the push alone:
    // impulse 2 / 1 kg = 2.
    for (int b = 0; b < 3; ++b) Body(b).SetVelocity(engine::Vec3(0));
    r.AddForceToAll({0, 0, 2}, engine::ForceMode::IMPULSE);
    for (int b = 0; b < 3; ++b) EXPECT_NEAR(Body(b).Velocity().z, 2, 1e-4f) << b;  // 1 kg each
}

TEST_F(RagdollControllerTest, OnDestroyItLeavesEveryRelay) {
    Make();
    // Makes sure there is a subscription to lose; without this the checks for empty events could
    // pass on a controller that never subscribed.
    ASSERT_EQ(Relay(0).onTriggerEnter.Count(), 1u);
    // The relays live on the bones and outlast the controller, so a handler left behind would call
    // into a destroyed object. The tick after this lets the destruction take effect, and ragdoll
    // must not be used from here on.
    world.Destroy(*ragdoll);
    world.Tick(0.02f);
    for (int b = 0; b < 3; ++b) {
        EXPECT_TRUE(Relay(b).onTriggerEnter.Empty()) << b;
        EXPECT_TRUE(Relay(b).onTriggerExit.Empty()) << b;
        EXPECT_TRUE(Relay(b).onCollisionEnter.Empty()) << b;
        EXPECT_TRUE(Relay(b).onCollisionExit.Empty()) << b;
    }
}

}  // namespace
}  // namespace game
