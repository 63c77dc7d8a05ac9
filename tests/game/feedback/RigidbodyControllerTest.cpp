/*
 * Checks a component on a rigidbody that passes contact calls on to listener lists and keeps a
 * list of the colliders on the body and its children. Most tests share a fixture with a body, its
 * own collider and one on a child; they build the relay themselves, after arranging the parts it
 * should find. The relay tests call the contact methods directly, with one row per kind of
 * contact. The last test lets the physics produce the contacts instead, using a sphere that slides
 * through a trigger box.
 */
#include "game/feedback/RigidbodyController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/feedback/SphereThroughTrigger.h"

namespace game {
namespace {

class RigidbodyControllerTest : public ::testing::Test {
protected:
    engine::Collider& AddCollider(engine::SceneObject& o) { return o.AddComponent<engine::SphereCollider>(); }

    // The order of these members matters: the world must exist before the objects made in it, and
    // both colliders are in place before a test calls MakeRelay, which is when they get listed.
    engine::World world;
    engine::SceneObject& body = world.CreateObject("Bone");
    engine::Rigidbody& rb = body.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.useGravity = false; });
    engine::Collider& own = AddCollider(body);
    engine::Collider& child = AddCollider(world.CreateObject("Child", &body.GetTransform()));
    RigidbodyController* relay = nullptr;

    // Called by the test rather than during set-up, so that parts can be added, disabled or
    // deactivated before the relay looks for them.
    RigidbodyController& MakeRelay() { return *(relay = &body.AddComponent<RigidbodyController>()); }
};

// The name serves both as the test's suffix and as the list expected in the record, so it must
// equal a label used in the test body. The contact function is handed a collider and a collision
// and uses the one its method takes.
struct RelayCase {
    const char* name;
    std::function<void(RigidbodyController&, engine::Collider&, const engine::Collision&)> contact;
};

struct RigidbodyControllerRelayTest : RigidbodyControllerTest, ::testing::WithParamInterface<RelayCase> {};

// Every contact call goes to its own list, with its payload, and to no other.
TEST_P(RigidbodyControllerRelayTest, EachContactGoesToItsList) {
    RigidbodyController& r = MakeRelay();
    std::vector<std::string> heard;
    // The returned listener copies the list pointer, because the parameter is gone once this
    // factory returns. It holds heard by reference, so the six listeners write to one record.
    auto onCollider = [&](const char* list) {
        return [&heard, list](engine::Collider& c) { heard.push_back(std::string(list) + " " + c.Owner().Name()); };
    };
    auto onCollision = [&](const char* list) {
        return [&heard, list](const engine::Collision& c) { heard.push_back(std::string(list) + " " + c.sceneObject->Name()); };
    };
    r.onTriggerEnter.Add(this, onCollider("triggerEnter"));
    r.onTriggerStay.Add(this, onCollider("triggerStay"));
    r.onTriggerExit.Add(this, onCollider("triggerExit"));
    r.onCollisionEnter.Add(this, onCollision("collisionEnter"));
    r.onCollisionStay.Add(this, onCollision("collisionStay"));
    r.onCollisionExit.Add(this, onCollision("collisionExit"));

    engine::SceneObject& other = world.CreateObject("Wall");
    engine::Collider& wall = AddCollider(other);
    engine::Collision collision;
    collision.collider = &wall;
    collision.sceneObject = &other;
    GetParam().contact(r, wall, collision);
    // Comparing the whole record catches a missing call, a wrong payload and a second list being
    // called. For the first row it must be exactly "triggerEnter Wall".
    EXPECT_EQ(heard, (std::vector<std::string>{std::string(GetParam().name) + " Wall"}));
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, RigidbodyControllerRelayTest,
    ::testing::Values(
        RelayCase{"triggerEnter", [](auto& r, auto& c, auto&) { r.OnTriggerEnter(c); }},
        RelayCase{"triggerStay", [](auto& r, auto& c, auto&) { r.OnTriggerStay(c); }},
        RelayCase{"triggerExit", [](auto& r, auto& c, auto&) { r.OnTriggerExit(c); }},
        RelayCase{"collisionEnter", [](auto& r, auto&, auto& k) { r.OnCollisionEnter(k); }},
        RelayCase{"collisionStay", [](auto& r, auto&, auto& k) { r.OnCollisionStay(k); }},
        RelayCase{"collisionExit", [](auto& r, auto&, auto& k) { r.OnCollisionExit(k); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyControllerTest, AContactNobodyListensToIsDropped) {
    RigidbodyController& r = MakeRelay();
    engine::Collision collision;
    collision.collider = &child;
    // Nothing has been added to the lists, so getting past these two calls is the whole check.
    r.OnTriggerEnter(child);
    r.OnCollisionExit(collision);
    SUCCEED();
}

TEST_F(RigidbodyControllerTest, FindsItsBodyAndTheCollidersOfActiveParts) {
    engine::SceneObject& off = world.CreateObject("Off", &body.GetTransform());
    AddCollider(off);
    off.SetActive(false);
    child.SetEnabled(false);  // disabled colliders are listed too
    RigidbodyController& r = MakeRelay();
    EXPECT_EQ(r.CurrentRigidbody(), &rb);
    // Three colliders exist, but the one under the inactive object is left out. The body's own
    // comes before the child's.
    ASSERT_EQ(r.Colliders().size(), 2u);
    EXPECT_EQ(r.Colliders()[0].Get(), &own);
    EXPECT_EQ(r.Colliders()[1].Get(), &child);
}

TEST_F(RigidbodyControllerTest, EnablingAgainPicksUpCollidersAddedMeanwhile) {
    RigidbodyController& r = MakeRelay();
    engine::Collider& added = AddCollider(world.CreateObject("Added", &body.GetTransform()));
    // Still two: the list was made when the relay was added and does not follow later changes
    // until the relay is enabled again.
    EXPECT_EQ(r.Colliders().size(), 2u);
    r.SetEnabled(false);
    r.SetEnabled(true);
    ASSERT_EQ(r.Colliders().size(), 3u);
    EXPECT_EQ(r.Colliders()[2].Get(), &added);
}

TEST_F(RigidbodyControllerTest, SwitchesEveryListedCollider) {
    RigidbodyController& r = MakeRelay();
    r.DisableAllColliders();
    EXPECT_FALSE(own.Enabled());
    EXPECT_FALSE(child.Enabled());
    // A collider gone since the list was made is passed over.
    world.DestroyImmediate(child.Owner());
    r.EnableAllColliders();
    EXPECT_TRUE(own.Enabled());
}

// The body's own contacts reach the lists, for a subscriber that is not on the body.
TEST(RigidbodyControllerPhysicsTest, RelaysTheBodysTriggerContacts) {
    engine::World world;
    test::SphereThroughTrigger scene(world);
    auto& relay = scene.sphere.AddComponent<RigidbodyController>();
    std::vector<std::string> heard;
    engine::SceneObject& listener = world.CreateObject("Elsewhere");
    relay.onTriggerEnter.Add(&listener, [&](engine::Collider& c) { heard.push_back("enter " + c.Owner().Tag()); });
    relay.onTriggerExit.Add(&listener, [&](engine::Collider& c) { heard.push_back("exit " + c.Owner().Tag()); });
    int stays = 0;
    // Stays are counted apart because their number depends on the physics steps, which would spoil
    // the exact comparison of heard.
    relay.onTriggerStay.Add(&listener, [&](engine::Collider&) { ++stays; });
    scene.Box("Water", 5);

    // At 5 m/s the sphere covers 10 m. The box spans z 4 to 6, so with a radius of 0.5 m they
    // overlap while the centre goes from 3.5 to 6.5, well inside the run.
    scene.Run(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter Water", "exit Water"}));
    EXPECT_GT(stays, 0);
}

}  // namespace
}  // namespace game
