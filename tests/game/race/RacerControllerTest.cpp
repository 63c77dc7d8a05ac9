/*
 * Checks a racer's race record: which checkpoint it touched last, how far the next one is, its
 * place, and whether it has finished. Trigger contacts reach the record through a relay component,
 * and the tests mostly call that relay directly, while the last test slides a real body through
 * the boxes. The fixture prepares checkpoints, crown and relay but leaves the record itself to
 * MakeRacer, so a test can change the list or drop the relay first. The record also adds itself to
 * a shared list of racers and must leave it when destroyed.
 */
#include "game/race/RacerController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/feedback/RigidbodyController.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/feedback/SphereThroughTrigger.h"
#include "game/race/CheckPointController.h"

namespace game {
namespace {

// Four checkpoints 10 m apart along +Z, each a marked root with a tagged trigger below it,
// and a racer at the origin whose body relays its contacts. Contacts are told to the relay
// directly, as the physics step would.
class RacerControllerTest : public ::testing::Test {
protected:
    RacerControllerTest() {
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& root = world.CreateObject("CP" + std::to_string(i));
            root.GetTransform().SetPosition({0, 0, 10.0f * i});
            root.AddComponent<CheckPointController>();
            // The trigger is a child of the checkpoint, so the record has to look up from the
            // collider it touched to find the checkpoint it belongs to.
            triggers.push_back(&Trigger("CheckPoint", &root));
            roots.emplace_back(&root);
        }
        checkPoints.SetValue(roots);
        engine::SceneObject& crownObject = world.CreateObject("Crown", &racerObject.GetTransform());
        crown = &crownObject;
        relay = &racerObject.AddComponent<RigidbodyController>();
    }

    // Without a parent the trigger stands alone, which gives a tagged contact that belongs to no
    // checkpoint.
    engine::Collider& Trigger(const char* tag, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = world.CreateObject("Trigger", parent ? &parent->GetTransform() : nullptr);
        o.SetTag(tag);
        return o.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.isTrigger = true; });
    }

    RacerController& MakeRacer() {
        racer = &racerObject.AddComponent<RacerController>([this](RacerController& r) {
            r.racers = &racers;
            r.rigidbodyController = relay;
            r.checkPointTag = "CheckPoint";
            r.checkPoints = &checkPoints;
            r.crown = crown;
        });
        // The first tick starts the record: only then has it joined the racers and picked its next
        // checkpoint.
        world.Tick(0.02f);
        return *racer;
    }

    // Gives "none" while no next checkpoint is set, so tests can compare names without handling
    // the empty case.
    std::string Next() const {
        return racer->NextCheckPointPosition() ? racer->NextCheckPointPosition()->Name() : "none";
    }

    // Declared first because the assets and objects below are created from it in their
    // initializers.
    engine::World world;
    RacerControllerListVariable& racers = world.CreateAsset<RacerControllerListVariable>("Racers");
    SceneObjectListVariable& checkPoints = world.CreateAsset<SceneObjectListVariable>("CheckPoints");
    std::vector<engine::Ref<engine::SceneObject>> roots;
    std::vector<engine::Collider*> triggers;
    engine::SceneObject& racerObject = world.CreateObject("Racer");
    engine::SceneObject* crown = nullptr;
    RigidbodyController* relay = nullptr;
    RacerController* racer = nullptr;
};

TEST_F(RacerControllerTest, StartsAtTheStartLineMeasuringToTheNextCheckPoint) {
    RacerController& r = MakeRacer();
    // -1 stands for no place given yet, since 0 is the first place.
    EXPECT_EQ(r.Position(), -1);
    EXPECT_EQ(r.CurrentCheckPointIndex(), 0);
    EXPECT_EQ(Next(), "CP1");
    EXPECT_FALSE(r.Finished());
    EXPECT_FALSE(crown->ActiveSelf());
    ASSERT_EQ(racers.Count(), 1u);
    EXPECT_EQ((*racers.Value())[0].Get(), &r);

    // CP1 is at z = 10, so the racer is 4 m short of it and 3 m up. The distance is 5, which means
    // height counts too.
    racerObject.GetTransform().SetPosition({0, 3, 6});
    world.Tick(0.02f);
    EXPECT_FLOAT_EQ(r.DistanceToNextCheckPoint(), 5);
}

struct TouchCase {
    const char* name;
    std::vector<int> touched;  // checkpoint triggers in order; -1: a tagged trigger outside the list
    int index;
    const char* next;
};

struct RacerControllerTouchTest : RacerControllerTest, ::testing::WithParamInterface<TouchCase> {};

// The index follows the checkpoint touched last, backwards too; past the last one the racer
// keeps measuring to it.
TEST_P(RacerControllerTouchTest, TheIndexFollowsTheCheckPointTouchedLast) {
    MakeRacer();
    engine::Collider& stray = Trigger("CheckPoint", &world.CreateObject("Stray"));
    // The stray gets a checkpoint component on its parent, so it differs from the real ones only
    // in being absent from the list.
    stray.Owner().GetTransform().Parent()->Owner().AddComponent<CheckPointController>();
    for (int i : GetParam().touched) relay->OnTriggerEnter(i < 0 ? stray : *triggers[static_cast<std::size_t>(i)]);
    EXPECT_EQ(racer->CurrentCheckPointIndex(), GetParam().index);
    EXPECT_EQ(Next(), std::string(GetParam().next));
}

// The next checkpoint is the index plus one, held at the last: after 3 it stays CP3. A checkpoint
// not in the list gives index -1, and -1 + 1 points at CP0. The case names become part of the test
// names.
INSTANTIATE_TEST_SUITE_P(Touches, RacerControllerTouchTest,
                         ::testing::Values(TouchCase{"Forward", {1, 2}, 2, "CP3"},
                                           TouchCase{"Backward", {1, 2, 1}, 1, "CP2"},
                                           TouchCase{"TheLastOneKeepsTheNext", {1, 2, 3}, 3, "CP3"},
                                           TouchCase{"NotInTheListPointsAtTheFirst", {2, -1}, -1, "CP0"},
                                           TouchCase{"StartLineAgain", {2, 0}, 0, "CP1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RacerControllerTest, OtherTriggersLeaveTheRecordAlone) {
    MakeRacer();
    // Moves the index to 2 first, so that a wrong reaction to the contacts below would differ from
    // both the start value and this one.
    relay->OnTriggerEnter(*triggers[2]);
    relay->OnTriggerEnter(Trigger("Food"));
    // Tagged, but with no checkpoint above it.
    relay->OnTriggerEnter(Trigger("CheckPoint"));
    // Stays and exits are not contacts the record reads.
    relay->OnTriggerStay(*triggers[1]);
    // Checkpoint 1 is in the list, so an exit that was read as a contact would pull the index back
    // to 1.
    relay->OnTriggerExit(*triggers[1]);
    EXPECT_EQ(racer->CurrentCheckPointIndex(), 2);
    EXPECT_EQ(Next(), "CP3");
}

TEST_F(RacerControllerTest, WithOneCheckPointTheNextIsNeverSet) {
    // The list is shortened before MakeRacer, as the record reads it when it starts.
    checkPoints.SetValue(std::vector<engine::Ref<engine::SceneObject>>{roots[0]});
    RacerController& r = MakeRacer();
    relay->OnTriggerEnter(*triggers[0]);
    // The racer is moved 7 m away, so a distance of 0 shows that nothing is measured when there is
    // no next checkpoint.
    racerObject.GetTransform().SetPosition({0, 0, 7});
    world.Tick(0.02f);
    EXPECT_EQ(Next(), "none");
    EXPECT_EQ(r.DistanceToNextCheckPoint(), 0);
}

TEST_F(RacerControllerTest, ANewLevelsCheckPointsAreReadOnLevelGenerated) {
    checkPoints.SetValue(std::vector<engine::Ref<engine::SceneObject>>{});
    RacerController& r = MakeRacer();
    EXPECT_EQ(Next(), "none");
    checkPoints.SetValue(std::vector<engine::Ref<engine::SceneObject>>{roots[2], roots[3]});
    // The index is still 0, so the next is the second entry of the new list, which is CP3.
    r.OnLevelGenerated();
    EXPECT_EQ(Next(), "CP3");
}

// The crown follows writes of the position that change it, and nothing else.
TEST_F(RacerControllerTest, TheCrownShowsExactlyWhileFirst) {
    RacerController& r = MakeRacer();
    std::vector<int> told;
    r.onChangePosition.Add(this, [&](int p) { told.push_back(p); });

    r.SetPosition(0);
    EXPECT_TRUE(crown->ActiveSelf());
    // Hidden by hand so that the following write can be told apart: had the same value been
    // handled again, the crown would be back.
    crown->SetActive(false);
    r.SetPosition(0);  // the same value: nothing, not even the crown
    EXPECT_FALSE(crown->ActiveSelf());
    r.SetPosition(2);
    EXPECT_FALSE(crown->ActiveSelf());
    r.SetPosition(0);
    EXPECT_TRUE(crown->ActiveSelf());
    EXPECT_EQ(told, (std::vector<int>{0, 2, 0}));

    r.SetFinished(true);
    // Going from place 0 to -1 is a change like any other, so it hides the crown and the listeners
    // are told -1. The finished flag is cleared as well.
    r.Restart();
    EXPECT_EQ(r.Position(), -1);
    EXPECT_FALSE(r.Finished());
    EXPECT_FALSE(crown->ActiveSelf());
    EXPECT_EQ(told, (std::vector<int>{0, 2, 0, -1}));
}

TEST_F(RacerControllerTest, ADestroyedRacerLeavesTheListAndItsRelay) {
    MakeRacer();
    ASSERT_EQ(relay->onTriggerEnter.Count(), 1u);
    // The removal is complete only after the tick below, so both counts are read after it.
    world.Destroy(*racer);
    world.Tick(0.02f);
    EXPECT_EQ(racers.Count(), 0u);
    EXPECT_EQ(relay->onTriggerEnter.Count(), 0u);
    relay->OnTriggerEnter(*triggers[1]);  // nobody is called
}

TEST_F(RacerControllerTest, WithoutARelayTheRecordStillRuns) {
    // Cleared before MakeRacer copies it into the record. Starting and being destroyed must then
    // both work without a relay to subscribe to or leave.
    relay = nullptr;
    RacerController& r = MakeRacer();
    EXPECT_EQ(Next(), "CP1");
    world.Destroy(r);
    world.Tick(0.02f);
    EXPECT_EQ(racers.Count(), 0u);
}

// A racer's body slid through the checkpoints at z = 5, 10 and 15 of a level.
TEST(RacerControllerPhysicsTest, CheckPointsPassedMoveTheIndex) {
    engine::World world;
    test::SphereThroughTrigger scene(world);
    auto& checkPoints = world.CreateAsset<SceneObjectListVariable>("CheckPoints");
    std::vector<engine::Ref<engine::SceneObject>> roots;
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& root = world.CreateObject("CP" + std::to_string(i));
        root.AddComponent<CheckPointController>();
        // The first checkpoint gets no box: the index starts at 0 without a touch, and the boxes
        // for 1 to 3 stand at 5, 10 and 15 m.
        if (i > 0) scene.Box("CheckPoint", 5.0f * i, &root);
        roots.emplace_back(&root);
    }
    checkPoints.SetValue(roots);
    auto& relay = scene.sphere.AddComponent<RigidbodyController>();
    // No racer list and no crown are set here, so the record also has to run without them.
    auto& racer = scene.sphere.AddComponent<RacerController>([&](RacerController& r) {
        r.rigidbodyController = &relay;
        r.checkPointTag = "CheckPoint";
        r.checkPoints = &checkPoints;
    });

    scene.Run(1.3f);  // past the box at 5 m
    EXPECT_EQ(racer.CurrentCheckPointIndex(), 1);
    EXPECT_EQ(racer.NextCheckPointPosition().Get(), roots[2].Get());
    // Two boxes are passed in this run, so the index goes to 3, and the next checkpoint stays at
    // the last one.
    scene.Run(2);  // past 10 and 15 m
    EXPECT_EQ(racer.CurrentCheckPointIndex(), 3);
    EXPECT_EQ(racer.NextCheckPointPosition().Get(), roots[3].Get());
}

}  // namespace
}  // namespace game
