/*
 * Checks a component that lets go of a joint's connected body and can take it back later.
 * DisableJoint remembers the body and clears the connection; EnableJoint connects whatever was
 * remembered. The joint stays in place throughout, so without a body it holds to the world
 * instead.
 */
#include "game/feedback/JointDisabler.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

// A forearm jointed to an upper arm, both bodies in the simulation.
struct JointDisablerTest : ::testing::Test {
    engine::World world;
    engine::Rigidbody& upper = Body("UpperArm", {0, 2, 0});
    engine::Rigidbody& lower = Body("LowerArm", {0, 1, 0});
    // The connected body is set in the initialiser, so the joint is never set up without it.
    engine::FixedJoint& joint = lower.Owner().AddComponent<engine::FixedJoint>([&](auto& j) { j.connectedBody = &upper; });
    JointDisabler& disabler = lower.Owner().AddComponent<JointDisabler>();

    // One tick puts the bodies and the joint into the simulation before a test asks about the
    // connection.
    JointDisablerTest() { world.Tick(0.02f); }
    engine::Rigidbody& Body(const char* name, engine::Vec3 at) {
        engine::SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>([](auto& c) { c.size = engine::Vec3(0.5f); });
        return o.AddComponent<engine::Rigidbody>([](auto& r) { r.useGravity = false; });
    }
};

TEST_F(JointDisablerTest, DisablingLetsGoOfTheBodyAndEnablingTakesItBack) {
    ASSERT_EQ(disabler.CurrentJoint(), &joint);
    ASSERT_TRUE(joint.IsConnected());
    disabler.DisableJoint();
    EXPECT_EQ(disabler.LastConnectedBody(), &upper);
    // Once the joint has lost the body, LastConnectedBody is where EnableJoint can find it again.
    EXPECT_EQ(joint.ConnectedBody(), nullptr);
    EXPECT_TRUE(joint.IsConnectedToWorld());
    disabler.EnableJoint();
    EXPECT_EQ(joint.ConnectedBody(), &upper);
    EXPECT_TRUE(joint.IsConnected());
    EXPECT_FALSE(joint.IsConnectedToWorld());
}

TEST_F(JointDisablerTest, EnablingBeforeAnyDisablingHoldsToTheWorld) {
    // Nothing has been remembered yet, so this call replaces the upper arm with null: enabling
    // first drops an existing connection.
    disabler.EnableJoint();
    EXPECT_EQ(joint.ConnectedBody(), nullptr);
    EXPECT_TRUE(joint.IsConnectedToWorld());
}

// Uses an object without a joint, where both calls must be harmless and nothing is remembered.
TEST(JointDisablerNoJointTest, WithoutAJointNothingHappens) {
    engine::World world;
    auto& d = world.CreateObject("Bone").AddComponent<JointDisabler>();
    d.DisableJoint();
    d.EnableJoint();
    EXPECT_EQ(d.CurrentJoint(), nullptr);
    EXPECT_EQ(d.LastConnectedBody(), nullptr);
}

}  // namespace
}  // namespace game
