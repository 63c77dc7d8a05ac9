/*
 * Hangs, pushes and rebuilds boxes joined by fixed, hinge and character joints, then reads their
 * transforms to see whether the joint held. The fixture owns the world and makes the bodies, a
 * test adds a joint to one of them, and Run steps the world before the checks. A joint with no
 * connected body holds to the world, so gravity on the box serves as the load. Counting Bullet's
 * constraints shows whether a joint that was dropped, rebuilt or switched off left one behind.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/JointSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Boxes 1 m wide falling under gravity; frames of one fixed step (0.02 s).
struct JointTest : ::testing::Test {
    World world;
    // Must stay below world: members are initialised in order of declaration, and this reference
    // is taken from it.
    PhysicsWorld& physics = world.System<PhysicsWorld>();

    // Without gravity, of the given mass.
    Rigidbody& Floating(const char* name, Vec3 position, float mass = 1) {
        Rigidbody& b = Box(name, position);
        b.useGravity = false;
        b.mass = mass;
        return b;
    }
    Rigidbody& Box(const char* name, Vec3 position, bool kinematic = false) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>();
        return o.AddComponent<Rigidbody>([&](Rigidbody& r) { r.isKinematic = kinematic; });
    }
    void Run(float seconds) {
        // The added half rounds to the nearest step, since a cast alone would lose one when the
        // float quotient falls just under a whole number. Run(0.5f) makes 25 ticks.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.Tick(0.02f);
    }
    // The load's position in the carrier's own space. It stays constant while a rigid pair moves
    // and turns, where a difference of world positions would not.
    static Vec3 InCarrier(const Rigidbody& carrier, const Rigidbody& load) {
        return carrier.GetTransform().InverseTransformPoint(At(load));
    }
    static Vec3 At(const Rigidbody& b) { return b.GetTransform().Position(); }
    static int ConstraintCount(PhysicsWorld& p) { return p.Bullet().getNumConstraints(); }
};

TEST_F(JointTest, AJointWithoutABodyHoldsToTheWorld) {
    Rigidbody& held = Box("Held", {0, 5, 0});
    // The control: with no joint it falls about 5 m in the second, which proves that gravity was
    // acting on the held box too.
    Rigidbody& free = Box("Free", {3, 5, 0});
    auto& joint = held.Owner().AddComponent<FixedJoint>();
    Run(1);
    EXPECT_TRUE(joint.IsConnectedToWorld());
    EXPECT_LT(glm::distance(At(held), Vec3(0, 5, 0)), 0.01f);
    EXPECT_LT(At(free).y, 1);
    EXPECT_EQ(ConstraintCount(physics), 1);
}

TEST_F(JointTest, AHingeSwingsAboutItsAxisAroundTheAnchor) {
    Rigidbody& bob = Box("Bob", {1, 0, 0});
    auto& hinge = bob.Owner().AddComponent<HingeJoint>([](HingeJoint& h) {
        h.anchor = {-1, 0, 0};  // the world's origin
        h.axis = {0, 0, 1};
    });
    Run(0.5f);
    EXPECT_TRUE(hinge.IsConnected());
    // The anchor is 1 m from the box's centre, so the centre must stay on a circle of that radius
    // about the origin.
    EXPECT_NEAR(glm::length(At(bob)), 1, 0.02f);
    EXPECT_LT(At(bob).y, -0.3f);        // it has swung down
    EXPECT_NEAR(At(bob).z, 0, 0.01f);   // in the plane square to the axis
    // The angle is in degrees. A drop of 0.3 on a 1 m arm is already about 17.5 of them; the sign
    // is left open.
    EXPECT_GT(std::abs(hinge.Angle()), 15);
}

TEST_F(JointTest, AHingeStopsAtItsLimits) {
    Rigidbody& bob = Box("Bob", {1, 0, 0});
    auto& hinge = bob.Owner().AddComponent<HingeJoint>([](HingeJoint& h) {
        h.anchor = {-1, 0, 0};
        h.axis = {0, 0, 1};
        h.useLimits = true;
        h.minLimit = -20;
        h.maxLimit = 20;
    });
    Run(2);
    EXPECT_LT(std::abs(hinge.Angle()), 22);
    // The same limit seen from the position: 25 degrees on a 1 m arm is a drop of about 0.42.
    EXPECT_GT(At(bob).y, -std::sin(glm::radians(25.0f)));
}

TEST_F(JointTest, ABodyJoinedToAnotherFollowsIt) {
    Rigidbody& carrier = Floating("Carrier", {0, 0, 0}, 100);
    Rigidbody& load = Floating("Load", {0, 2, 0});
    load.Owner().AddComponent<FixedJoint>([&](FixedJoint& j) { j.connectedBody = &carrier; });
    Run(0.1f);
    // Only the carrier is pushed. It outweighs the load a hundred to one, so it hardly slows as
    // the joint drags the load along.
    carrier.SetVelocity({1, 0.5f, 0});
    Run(1);
    EXPECT_GT(At(carrier).x, 0.5f);
    // The pair may turn as it goes; in the carrier's own space the load stays put.
    EXPECT_LT(glm::distance(InCarrier(carrier, load), Vec3(0, 2, 0)), 0.02f);
}

TEST_F(JointTest, AJoinedPairDoesNotCollideUnlessAsked) {
    for (bool enableCollision : {false, true}) {
        // A world for each setting, apart from the fixture's, so that no contact pair of the first
        // pass is counted in the second.
        World w;
        PhysicsWorld& p = w.System<PhysicsWorld>();
        auto box = [&](const char* name, float x) -> Rigidbody& {
            SceneObject& o = w.CreateObject(name);
            o.GetTransform().SetPosition({x, 0, 0});
            o.AddComponent<BoxCollider>();
            return o.AddComponent<Rigidbody>([](Rigidbody& r) { r.useGravity = false; });
        };
        Rigidbody& a = box("A", 0);
        Rigidbody& b = box("B", 0.5f);  // overlapping
        b.Owner().AddComponent<FixedJoint>([&](FixedJoint& j) {
            j.connectedBody = &a;
            j.enableCollision = enableCollision;
        });
        for (int i = 0; i < 5; ++i) w.Tick(0.02f);
        EXPECT_EQ(p.ContactPairCount(), enableCollision ? 1u : 0u) << enableCollision;
    }
}

// Adding a collider makes the physics world build the body anew: the joint follows onto the
// new Bullet body with the anchoring it had.
TEST_F(JointTest, ARebuiltBodyKeepsItsJoint) {
    Rigidbody& held = Box("Held", {0, 5, 0});
    auto& joint = held.Owner().AddComponent<FixedJoint>();
    Run(0.2f);
    const int stamp = held.NativeBody()->getUserIndex2();
    held.Owner().AddComponent<SphereCollider>([](SphereCollider& s) { s.center = {0, 1, 0}; });
    Run(0.5f);
    // The new Bullet body may sit at the old one's address; its stamp tells them apart.
    EXPECT_NE(held.NativeBody()->getUserIndex2(), stamp);
    ASSERT_TRUE(joint.IsConnected());
    // The constraint must point at the new body, as the one it was made with is gone.
    EXPECT_EQ(&joint.NativeConstraint()->getRigidBodyA(), held.NativeBody());
    EXPECT_LT(glm::distance(At(held), Vec3(0, 5, 0)), 0.01f);
    EXPECT_EQ(ConstraintCount(physics), 1);
}

TEST_F(JointTest, DetachedToTheWorldThenReattachedToTheBody) {
    Rigidbody& carrier = Floating("Carrier", {0, 0, 0}, 100);
    // Unlike the carrier, the load has gravity, so it stays up only while some joint holds it.
    Rigidbody& load = Box("Load", {0, 2, 0});
    auto& joint = load.Owner().AddComponent<FixedJoint>([&](FixedJoint& j) { j.connectedBody = &carrier; });
    Run(0.1f);
    ASSERT_TRUE(joint.IsConnected());
    ASSERT_FALSE(joint.IsConnectedToWorld());

    joint.SetConnectedBody(nullptr);
    // Checked with no tick in between: the switch must not wait for the next step.
    EXPECT_TRUE(joint.IsConnectedToWorld());  // at once
    carrier.SetVelocity({3, 0, 0});
    Run(1);
    carrier.SetVelocity({0, 0, 0});
    EXPECT_LT(glm::distance(At(load), Vec3(0, 2, 0)), 0.02f);  // pinned where it was
    EXPECT_GT(At(carrier).x, 2.5f);

    joint.SetConnectedBody(&carrier);  // anchored anew, from where the carrier is now
    EXPECT_FALSE(joint.IsConnectedToWorld());
    // By now the carrier is about 3 m away, so this is far from the first offset of (0, 2, 0). The
    // joint has to keep the new one rather than pull the pair back together.
    const Vec3 offset = InCarrier(carrier, load);
    carrier.SetVelocity({0, 1, 0});
    Run(1);
    EXPECT_GT(At(carrier).y, 0.5f);
    EXPECT_LT(glm::distance(InCarrier(carrier, load), offset), 0.03f);
    EXPECT_EQ(ConstraintCount(physics), 1);
}

TEST_F(JointTest, ADestroyedConnectedBodyLeavesTheJointHoldingToTheWorld) {
    // Kinematic, so it does not fall and the load hangs still until the carrier is destroyed.
    Rigidbody& carrier = Box("Carrier", {0, 0, 0}, true);
    Rigidbody& load = Box("Load", {0, 2, 0});
    auto& joint = load.Owner().AddComponent<FixedJoint>([&](FixedJoint& j) { j.connectedBody = &carrier; });
    Run(0.1f);
    world.Destroy(carrier.Owner());
    Run(0.5f);
    EXPECT_TRUE(joint.IsConnectedToWorld());
    EXPECT_LT(glm::distance(At(load), Vec3(0, 2, 0)), 0.02f);
}

TEST_F(JointTest, LosingItsOwnBodyOrBeingSwitchedOffTakesTheConstraintOut) {
    Rigidbody& held = Box("Held", {0, 5, 0});
    Rigidbody& other = Box("Other", {3, 5, 0});
    auto& a = held.Owner().AddComponent<FixedJoint>();
    auto& b = other.Owner().AddComponent<CharacterJoint>();
    Run(0.1f);
    ASSERT_EQ(ConstraintCount(physics), 2);

    world.Destroy(held);  // the body only: the joint stays and waits
    b.SetEnabled(false);
    Run(0.1f);
    EXPECT_FALSE(a.IsConnected());
    EXPECT_FALSE(b.IsConnected());
    EXPECT_EQ(ConstraintCount(physics), 0);
    // Taken after the joint is off, so any further drop is free fall.
    const float y = At(other).y;
    Run(0.2f);
    EXPECT_LT(At(other).y, y);  // falls while switched off

    b.SetEnabled(true);  // holds from where it is now
    Run(0.1f);
    // Read five steps after switching on, because the body was falling at up to about 3 m/s and
    // the joint has to stop it first.
    const Vec3 there = At(other);
    Run(0.5f);
    EXPECT_LT(glm::distance(At(other), there), 0.02f);
    // Joints are counted even without a constraint: the one that lost its body is still here,
    // though it holds nothing.
    EXPECT_EQ(world.System<JointSystem>().JointCount(), 2);
}

TEST_F(JointTest, ACharacterJointLetsTheLimbSwingWithinItsCone) {
    Rigidbody& arm = Box("Arm", {1, 0, 0});
    arm.Owner().AddComponent<CharacterJoint>([](CharacterJoint& j) {
        j.anchor = {-1, 0, 0};
        j.swing1Limit = 30;
        j.swing2Limit = 30;
    });
    Run(2);
    EXPECT_NEAR(glm::length(At(arm)), 1, 0.03f);  // still on its ball
    // A 30 degree cone lets a 1 m arm drop about 0.5; the bound of 40 degrees, about 0.64, leaves
    // room for give in the joint.
    EXPECT_GT(At(arm).y, -std::sin(glm::radians(40.0f)));  // held up by the cone
    EXPECT_LT(At(arm).y, -0.05f);                          // but it did sag into it
}

}  // namespace
