/*
 * Builds a ranking setup in which tests decide exactly where each racer stands. The assets made in
 * the world tie the parts together: the records and the ranking share the racer list, and the
 * finish recorders and the ranking share the count of finished racers. Contacts are handed
 * straight to the trigger handlers instead of being produced by physics, so the result does not
 * depend on movement or overlap. Add the racers first, then place them, then run frames until the
 * ranking has taken the new positions into account.
 */
#pragma once
// A straight course of checkpoints every 100 m along +Z, the ranking, and racers with their
// record, locomotion and finish recorder. A racer is put at a checkpoint index and a distance
// short of the next checkpoint; the record measures that distance itself.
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

namespace game::test {

// Used both to lay the gates and to place racers, so a distance passed to Place stays true if this
// changes.
inline constexpr float kCheckPointSpacing = 100;

// Borrowed pointers into the scene's world; they must not be used after the RankingScene that made
// them is gone.
struct Racer {
    engine::SceneObject* object = nullptr;
    RigidbodyController* relay = nullptr;
    RacerController* record = nullptr;
    CharacterMoveController* move = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* crown = nullptr;
};

struct RankingScene {
    // Declared first because the members below are created from it and keep references into it; it
    // is also destroyed after them.
    engine::World world;
    RacerControllerListVariable& racers = world.CreateAsset<RacerControllerListVariable>("Racers");
    SceneObjectListVariable& checkPoints = world.CreateAsset<SceneObjectListVariable>("CheckPoints");
    IntVariable& nbRacersFinished = world.CreateAsset<IntVariable>("NbRacersFinished");
    Vector3Variable& levelEnd = world.CreateAsset<Vector3Variable>(
        "LevelEndPosition", [](Vector3Variable& v) { v.initialValue = {0, 0, 1000}; });
    // Must stay below racers and nbRacersFinished, whose addresses its setup takes; members are
    // initialised in declaration order.
    RacersController& ranking = world.CreateObject("Racers").AddComponent<RacersController>([&](RacersController& r) {
        r.racers = &racers;
        r.nbRacersFinished = &nbRacersFinished;
    });
    // Same order as the checkPoints list, so one index names a gate in both: gates[2] is the
    // trigger of the gate at z = 200.
    std::vector<engine::Collider*> gates;
    engine::Collider* finishLine = nullptr;

    RankingScene() {
        std::vector<engine::Ref<engine::SceneObject>> list;
        // Six gates, at z = 0 to 500. Index 4 is the last one that has a further gate ahead of it.
        for (int i = 0; i < 6; ++i) {
            engine::SceneObject& gate = world.CreateObject("CheckPoint" + std::to_string(i));
            gate.GetTransform().SetPosition({0, 0, i * kCheckPointSpacing});
            gate.AddComponent<CheckPointController>();
            // The trigger sits on a child, as in the level templates.
            engine::SceneObject& trigger = world.CreateObject("Trigger", &gate.GetTransform());
            trigger.SetTag("CheckPoint");
            gates.push_back(
                &trigger.AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; }));
            list.push_back(gate);
        }
        checkPoints.SetValue(list);
        engine::SceneObject& finish = world.CreateObject("Finish");
        finish.SetTag("Finish");
        finishLine = &finish.AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.isTrigger = true; });
    }

    Racer Add(const std::string& name) {
        Racer r;
        r.object = &world.CreateObject(name);
        // The crown, relay and animator are made before the record and the locomotion, because the
        // setups of those two read them from r.
        r.crown = &world.CreateObject("Crown", &r.object->GetTransform());
        r.relay = &r.object->AddComponent<RigidbodyController>();
        r.animator = &r.object->AddComponent<engine::Animator>([](engine::Animator& a) {
            a.AddParameter("victory", engine::AnimatorParameterType::TRIGGER);
            a.AddParameter("defeat", engine::AnimatorParameterType::TRIGGER);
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
        // The record hears of the gate through the relay it was given. The index is not checked,
        // so it must be 0 to 5.
        r.relay->OnTriggerEnter(*gates[static_cast<std::size_t>(checkPoint)]);
        // Checkpoint 2 with distance 5 gives z = 3 * 100 - 5 = 295, which is 5 short of the gate
        // at 300.
        r.object->GetTransform().SetPosition({0, 0, (checkPoint + 1) * kCheckPointSpacing - distance});
    }
    // Goes through the locomotion, which compares tags with its finishTag; the racer's position
    // plays no part.
    void Finish(const Racer& r) { r.move->OnTriggerEnter(*finishLine); }

    void Frame() { world.Tick(0.02f); }
    // Runs frames until the frame counter reaches `frame`.
    void RunToFrame(int frame) {
        while (world.GetTime().FrameCount() < frame) Frame();
    }
};

}  // namespace game::test
