#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/feedback/RigidbodyController.h"
#include "game/framework/IntVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CharacterRacerController.h"
#include "game/race/CheckPointController.h"
#include "game/race/RacerController.h"
#include "game/race/RacersController.h"

using namespace engine;
using namespace game;

namespace {

constexpr float kCheckPointSpacing = 100;

struct Racer {
    SceneObject* object = nullptr;
    RigidbodyController* relay = nullptr;
    RacerController* record = nullptr;
    CharacterMoveController* move = nullptr;
    Animator* animator = nullptr;
    SceneObject* crown = nullptr;
};

// A straight course of checkpoints every 100 m along +Z, the ranking, and racers with their
// record, locomotion and finish recorder. A racer is put at a checkpoint index and a distance
// short of the next checkpoint; the record measures that distance itself.
struct RankingScene {
    World world;
    RacerControllerListVariable& racers = world.CreateAsset<RacerControllerListVariable>("Racers");
    SceneObjectListVariable& checkPoints = world.CreateAsset<SceneObjectListVariable>("CheckPoints");
    IntVariable& nbRacersFinished = world.CreateAsset<IntVariable>("NbRacersFinished");
    Vector3Variable& levelEnd = world.CreateAsset<Vector3Variable>(
        "LevelEndPosition", [](Vector3Variable& v) { v.initialValue = {0, 0, 1000}; });
    RacersController& ranking = world.CreateObject("Racers").AddComponent<RacersController>([&](RacersController& r) {
        r.racers = &racers;
        r.nbRacersFinished = &nbRacersFinished;
    });
    std::vector<Collider*> gates;
    Collider* finishLine = nullptr;

    RankingScene() {
        std::vector<Ref<SceneObject>> list;
        for (int i = 0; i < 6; ++i) {
            SceneObject& gate = world.CreateObject("CheckPoint" + std::to_string(i));
            gate.GetTransform().SetPosition({0, 0, i * kCheckPointSpacing});
            gate.AddComponent<CheckPointController>();
            // The trigger sits on a child, as in the level templates.
            SceneObject& trigger = world.CreateObject("Trigger", &gate.GetTransform());
            trigger.SetTag("CheckPoint");
            gates.push_back(&trigger.AddComponent<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; }));
            list.push_back(gate);
        }
        checkPoints.SetValue(list);
        SceneObject& finish = world.CreateObject("Finish");
        finish.SetTag("Finish");
        finishLine = &finish.AddComponent<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
    }

    Racer Add(const std::string& name) {
        Racer r;
        r.object = &world.CreateObject(name);
        r.crown = &world.CreateObject("Crown", &r.object->GetTransform());
        r.relay = &r.object->AddComponent<RigidbodyController>();
        r.animator = &r.object->AddComponent<Animator>([](Animator& a) {
            a.AddParameter("victory", AnimatorParameterType::TRIGGER);
            a.AddParameter("defeat", AnimatorParameterType::TRIGGER);
        });
        r.record = &r.object->AddComponent<RacerController>([&](RacerController& c) {
            c.racers = &racers;
            c.rigidbodyController = r.relay;
            c.checkPointTag = "CheckPoint";
            c.checkPoints = &checkPoints;
            c.crown = r.crown;
        });
        r.record->SetPseudo(name);
        r.move = &r.object->AddComponent<CharacterMoveController>([&](CharacterMoveController& m) {
            m.animator = r.animator;
            m.racerController = r.record;
            m.finishTag = "Finish";
        });
        r.object->AddComponent<CharacterRacerController>([&](CharacterRacerController& c) {
            c.characterMoveController = r.move;
            c.levelEndPosition = &levelEnd;
            c.nbRacersFinished = &nbRacersFinished;
        });
        return r;
    }

    // Touches the checkpoint and stands `distance` short of the next one.
    void Place(const Racer& r, int checkPoint, float distance) {
        r.relay->OnTriggerEnter(*gates[static_cast<std::size_t>(checkPoint)]);
        r.object->GetTransform().SetPosition({0, 0, (checkPoint + 1) * kCheckPointSpacing - distance});
    }
    void Finish(const Racer& r) { r.move->OnTriggerEnter(*finishLine); }

    void Frame() { world.Tick(0.02f); }
    // Runs frames until the frame counter reaches `frame`.
    void RunToFrame(int frame) {
        while (world.GetTime().FrameCount() < frame) Frame();
    }
};

struct Standing {
    int checkPoint;
    float distance;
};

struct RankCase {
    const char* name;
    std::vector<Standing> standings;  // one racer each, in the order they register
    std::vector<int> positions;
    std::vector<std::string> names;
};

TEST(RacersControllerTest, RanksByCheckPointThenByDistanceKeepingTheRegistrationOrderOnTies) {
    const std::vector<RankCase> cases = {
        {"the furthest checkpoint first, then the nearest to the next",
         {{2, 5}, {3, 40}, {2, 3}},
         {2, 0, 1},
         {"[0] R1", "[1] R2", "[2] R0"}},
        {"equal on both keys: who registered first ranks higher",
         {{1, 10}, {1, 10}, {1, 20}, {1, 10}},
         {0, 1, 3, 2},
         {"[0] R0", "[1] R1", "[2] R3", "[3] R2"}},
        {"a distance does not beat a checkpoint", {{0, 1}, {1, 99}}, {1, 0}, {"[0] R1", "[1] R0"}},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.name);
        RankingScene scene;
        std::vector<Racer> field;
        for (std::size_t i = 0; i < c.standings.size(); ++i) field.push_back(scene.Add("R" + std::to_string(i)));
        scene.Frame();
        for (std::size_t i = 0; i < field.size(); ++i)
            scene.Place(field[i], c.standings[i].checkPoint, c.standings[i].distance);

        scene.RunToFrame(10);

        std::vector<int> positions;
        for (const Racer& r : field) positions.push_back(r.record->Position());
        EXPECT_EQ(positions, c.positions);
        EXPECT_EQ(scene.ranking.OrderedNames(), c.names);
        for (const Racer& r : field) EXPECT_EQ(r.crown->ActiveSelf(), r.record->Position() == 0);
    }
}

TEST(RacersControllerTest, RanksOnlyEveryTenthFrame) {
    RankingScene scene;
    Racer a = scene.Add("A"), b = scene.Add("B");
    scene.Frame();
    scene.Place(a, 1, 10);
    scene.Place(b, 2, 10);

    scene.RunToFrame(9);
    EXPECT_EQ(a.record->Position(), -1);
    scene.Frame();
    EXPECT_EQ(a.record->Position(), 1);
    EXPECT_EQ(b.record->Position(), 0);

    scene.Place(a, 3, 10);
    scene.RunToFrame(19);
    EXPECT_EQ(a.record->Position(), 1);
    scene.Frame();
    EXPECT_EQ(a.record->Position(), 0);
    EXPECT_EQ(b.record->Position(), 1);
    ASSERT_EQ(scene.ranking.Ordered().size(), 2u);
    EXPECT_EQ(scene.ranking.Ordered()[0].Get(), a.record);
}

TEST(RacersControllerTest, FinishersTakeTheNextPositionForGoodAndOnlyTheFirstWins) {
    RankingScene scene;
    Racer a = scene.Add("A"), b = scene.Add("B"), c = scene.Add("C"), d = scene.Add("D");
    scene.Frame();
    scene.Place(a, 4, 10);
    scene.Place(b, 4, 20);
    scene.Place(c, 4, 30);
    scene.Place(d, 2, 30);
    scene.RunToFrame(10);
    ASSERT_EQ(c.record->Position(), 2);

    scene.Finish(c);
    EXPECT_EQ(c.record->Position(), 0);
    EXPECT_TRUE(c.record->Finished());
    scene.RunToFrame(20);  // the runners rank behind the finisher, who keeps first place
    EXPECT_EQ(c.record->Position(), 0);
    EXPECT_TRUE(c.crown->ActiveSelf());
    EXPECT_EQ(a.record->Position(), 1);
    EXPECT_EQ(b.record->Position(), 2);
    EXPECT_EQ(d.record->Position(), 3);
    EXPECT_EQ(scene.ranking.OrderedNames(), (std::vector<std::string>{"[0] C", "[1] A", "[2] B", "[3] D"}));

    scene.Finish(a);
    scene.Finish(d);
    scene.Finish(d);  // a second contact with the finish changes nothing
    EXPECT_EQ(scene.nbRacersFinished.Value(), 3);
    scene.RunToFrame(30);
    EXPECT_EQ(a.record->Position(), 1);
    EXPECT_EQ(d.record->Position(), 2);
    EXPECT_EQ(b.record->Position(), 3);
    ASSERT_EQ(scene.ranking.Ordered().size(), 1u);

    for (const Racer* r : {&a, &b, &c, &d}) {
        SCOPED_TRACE(r->object->Name());
        const bool first = r == &c;
        EXPECT_EQ(r->move->FinishedFirst(), first);
        EXPECT_EQ(r->animator->IsTriggerSet("victory"), first);
        EXPECT_EQ(r->animator->IsTriggerSet("defeat"), r != &b && !first);
    }

    scene.ranking.Restart();
    EXPECT_EQ(scene.nbRacersFinished.Value(), 0);
}

TEST(CharacterRacerControllerTest, MeasuresTheStraightDistanceToTheFinishEveryFixedStep) {
    RankingScene scene;
    Racer a = scene.Add("A");
    a.object->GetTransform().SetPosition({0, 300, 600});
    scene.Frame();
    EXPECT_FLOAT_EQ(a.record->DistanceToEnd(), 500);  // from (0, 300, 600) to (0, 0, 1000)

    scene.levelEnd.SetValue({30, 340, 600});
    scene.Frame();
    EXPECT_FLOAT_EQ(a.record->DistanceToEnd(), 50);
}

}  // namespace
