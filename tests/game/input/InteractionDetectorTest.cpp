/*
 * Checks how the detector routes a contact, by the other object's tag and by phase, to the
 * callback events in its tables. The tag "_" is the wildcard: its event runs after the tag's own.
 * Most tests call the detector's hooks directly through Contact and compare the text that the
 * listeners log, in order. The last one lets a physics body produce the contacts instead. Trigger
 * and collision tables are separate and may be absent, which the tests cover too.
 */
#include "game/input/InteractionDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/feedback/SphereThroughTrigger.h"

namespace game {
namespace {

using Log = std::vector<std::string>;

// Contacts are told to the detector's hooks directly, as the physics step would.
class InteractionDetectorTest : public ::testing::Test {
protected:
    // The tag doubles as the object's name. The log lines read the tag back through the collider's
    // owner, which shows that the listener got the right object.
    engine::Collider& Other(const char* tag) {
        engine::SceneObject& o = world.CreateObject(tag);
        o.SetTag(tag);
        return o.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.isTrigger = true; });
    }

    // Food: ENTER and EXIT; wildcard: ENTER and STAY; Coin: an ENTER slot left without an
    // event. The same table for triggers and for collisions.
    void FillTables() {
        // Builds an event with one listener. The text is captured as a bare pointer, so pass a
        // string literal or something else that outlives the event.
        auto trigger = [this](const char* text) {
            ColliderEvent e;
            e.AddPersistentListener([this, text](engine::Collider& c) { log.push_back(std::string(text) + " " + c.Owner().Tag()); });
            return e;
        };
        // The tag is read through the collision's collider, so Contact has to set that field
        // before it calls a hook.
        auto collision = [this](const char* text) {
            CollisionEvent e;
            e.AddPersistentListener(
                [this, text](const engine::Collision& c) { log.push_back(std::string(text) + " " + c.collider->Owner().Tag()); });
            return e;
        };
        // This starts a fresh table, so trigger callbacks added before FillTables are dropped.
        detector.triggersCallbacks.emplace();
        (*detector.triggersCallbacks)["Food"][InteractionType::ENTER] = trigger("food enter");
        (*detector.triggersCallbacks)["Food"][InteractionType::EXIT] = trigger("food exit");
        (*detector.triggersCallbacks)["_"][InteractionType::ENTER] = trigger("any enter");
        (*detector.triggersCallbacks)["_"][InteractionType::STAY] = trigger("any stay");
        (*detector.triggersCallbacks)["Coin"][InteractionType::ENTER] = std::nullopt;
        detector.collisionsCallbacks.emplace();
        (*detector.collisionsCallbacks)["Food"][InteractionType::ENTER] = collision("food enter");
        (*detector.collisionsCallbacks)["Food"][InteractionType::EXIT] = collision("food exit");
        (*detector.collisionsCallbacks)["_"][InteractionType::ENTER] = collision("any enter");
        (*detector.collisionsCallbacks)["_"][InteractionType::STAY] = collision("any stay");
        (*detector.collisionsCallbacks)["Coin"][InteractionType::ENTER] = std::nullopt;
    }

    // Sends one contact to the hook for its kind and phase. A trigger hook takes the collider
    // itself, a collision hook a Collision wrapped around it.
    void Contact(bool isTrigger, engine::Collider& other, InteractionType type) {
        if (isTrigger) {
            switch (type) {
                case InteractionType::ENTER: detector.OnTriggerEnter(other); break;
                case InteractionType::STAY: detector.OnTriggerStay(other); break;
                case InteractionType::EXIT: detector.OnTriggerExit(other); break;
            }
            return;
        }
        // This object lives only until Contact returns, so a listener must not keep a reference to
        // it.
        engine::Collision c;
        c.collider = &other;
        c.sceneObject = &other.Owner();
        switch (type) {
            case InteractionType::ENTER: detector.OnCollisionEnter(c); break;
            case InteractionType::STAY: detector.OnCollisionStay(c); break;
            case InteractionType::EXIT: detector.OnCollisionExit(c); break;
        }
    }

    engine::World world;
    // Members are initialised in order of declaration, so the world has to stay above this
    // reference, which is created from it.
    InteractionDetector& detector = world.CreateObject("Racer").AddComponent<InteractionDetector>();
    Log log;
};

struct RouteCase {
    std::string name;
    bool isTrigger;
    const char* tag;
    InteractionType type;
    Log expected;
};

// Joins the fixture's helpers with GetParam, so the plain TEST_F tests can use the same fixture
// without a parameter.
struct InteractionDetectorRouteTest : InteractionDetectorTest, ::testing::WithParamInterface<RouteCase> {};

TEST_P(InteractionDetectorRouteTest, RunsTheTagsEventThenTheWildcards) {
    FillTables();
    const RouteCase& p = GetParam();
    Contact(p.isTrigger, Other(p.tag), p.type);
    EXPECT_EQ(log, p.expected);
}

// Runs the same six expectations for both kinds of contact, which gives 12 cases. The kind leads
// the name, as in "TriggerOnlyTheTagExits", because GoogleTest needs unique names made of letters,
// digits and underscores.
std::vector<RouteCase> RouteCases() {
    std::vector<RouteCase> cases;
    for (bool isTrigger : {true, false}) {
        const std::string kind = isTrigger ? "Trigger" : "Collision";
        auto add = [&](const char* name, const char* tag, InteractionType type, Log expected) {
            cases.push_back({kind + name, isTrigger, tag, type, std::move(expected)});
        };
        add("TagAndWildcardOnEnter", "Food", InteractionType::ENTER, {"food enter Food", "any enter Food"});
        add("OnlyTheWildcardStays", "Food", InteractionType::STAY, {"any stay Food"});
        add("OnlyTheTagExits", "Food", InteractionType::EXIT, {"food exit Food"});
        add("UnlistedTagGetsTheWildcard", "Wall", InteractionType::ENTER, {"any enter Wall"});
        // Wall has no row of its own and the wildcard has no EXIT event, so nothing is left to
        // run.
        add("UnlistedTagWithNoWildcardPhase", "Wall", InteractionType::EXIT, {});
        // Coin has an ENTER slot but no event in it. The lookup must pass over it and still reach
        // the wildcard.
        add("EmptyEventSlotIsSkipped", "Coin", InteractionType::ENTER, {"any enter Coin"});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Contacts, InteractionDetectorRouteTest, ::testing::ValuesIn(RouteCases()),
                         [](const auto& info) { return info.param.name; });

// At first neither table exists, and all six hook calls have to return without effect.
TEST_F(InteractionDetectorTest, WithoutTablesOrWildcardNothingRuns) {
    engine::Collider& food = Other("Food");
    for (auto type : {InteractionType::ENTER, InteractionType::STAY, InteractionType::EXIT}) {
        Contact(true, food, type);
        Contact(false, food, type);
    }
    // A table with a tag but no wildcard: another tag runs nothing.
    detector.AddTriggerCallback("Food", InteractionType::ENTER, {[this](engine::Collider&) { log.push_back("food"); }});
    Contact(true, Other("Coin"), InteractionType::ENTER);
    EXPECT_TRUE(log.empty());
}

TEST_F(InteractionDetectorTest, AddingCallbacksMakesTheMissingTablesAndEvent) {
    detector.AddTriggerCallback("Food", InteractionType::STAY,
                                {[this](engine::Collider&) { log.push_back("f"); }, [this](engine::Collider&) { log.push_back("g"); }});
    ASSERT_TRUE(detector.triggersCallbacks);
    // Indexing alone would create an empty slot, so what counts here is that the slot holds an
    // event.
    ASSERT_TRUE((*detector.triggersCallbacks)["Food"][InteractionType::STAY]);
    EXPECT_FALSE(detector.collisionsCallbacks);
    Contact(true, Other("Food"), InteractionType::STAY);
    EXPECT_EQ(log, (Log{"f", "g"}));

    // Into an existing event, after what the authors wired there.
    FillTables();
    // Coin's own slot is empty, so the contact below runs just the wildcard event: first the
    // listener from FillTables, then the one added here.
    detector.AddCollisionCallback("_", InteractionType::ENTER, {[this](const engine::Collision&) { log.push_back("h"); }});
    log.clear();
    Contact(false, Other("Coin"), InteractionType::ENTER);
    EXPECT_EQ(log, (Log{"any enter Coin", "h"}));
}

// A sphere slid through a food box and then a coin box: enter once, stays while it overlaps,
// exit once, each routed by the box's tag.
TEST(InteractionDetectorPhysicsTest, RoutesTheContactsOfABodyMovingThroughTriggers) {
    engine::World world;
    test::SphereThroughTrigger scene(world);
    auto& detector = scene.sphere.AddComponent<InteractionDetector>();
    std::vector<std::string> log;
    // Makes a listener that writes the given text and the box's tag into the local log.
    auto note = [&log](const char* what) { return [&log, what](engine::Collider& c) { log.push_back(std::string(what) + " " + c.Owner().Tag()); }; };
    detector.AddTriggerCallback("Food", InteractionType::ENTER, {note("food enter")});
    detector.AddTriggerCallback("Food", InteractionType::EXIT, {note("food exit")});
    detector.AddTriggerCallback("_", InteractionType::ENTER, {note("any enter")});
    // Stays are counted instead of logged, because their number depends on the physics steps and
    // would blur the order checked below.
    int stays = 0;
    detector.AddTriggerCallback("Food", InteractionType::STAY, {[&stays](engine::Collider&) { ++stays; }});
    scene.Box("Food", 5);
    scene.Box("Coin", 12);

    scene.Run(3);
    // The coin box leaves one line: it has no events of its own, and the wildcard has only ENTER.
    EXPECT_EQ(log, (std::vector<std::string>{"food enter Food", "any enter Food", "food exit Food", "any enter Coin"}));
    // About 0.6 s of overlap at one step every 0.02 s.
    EXPECT_GT(stays, 20);
    // 0.6 / 0.02 gives about 30 stays, and the two bounds accept 21 to 39.
    EXPECT_LT(stays, 40);
}

}  // namespace
}  // namespace game
