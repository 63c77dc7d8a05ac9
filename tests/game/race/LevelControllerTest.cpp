/*
 * Builds a small level from a recipe and checks what its controller publishes to shared assets:
 * curves, race length, finish position and active checkpoints, followed by an event. Tests don't
 * create the level directly: StartScene places a LevelsController, which makes the copy on the
 * first tick, and the copy publishes on the second. Callbacks and listeners that watch the
 * publishing must therefore be registered before StartScene, while the assets are read after it.
 */
#include "game/race/LevelController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/curve/SplineCurve.h"
#include "game/framework/BasicGameEvent.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/IBasicGameEventListener.h"
#include "game/framework/IGameEventListener.h"
#include "game/framework/IntVariable.h"
#include "game/framework/SceneObjectListVariable.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CheckPointController.h"
#include "game/race/LevelsController.h"

namespace game {
namespace {

// The single Invoke overrides the method of both interfaces, so one object can listen through
// either. onRaise must be set before a raise, since calling an empty std::function throws.
struct Recorder : IGameEventListener, IBasicGameEventListener {
    std::function<void()> onRaise;
    void Invoke() override { onRaise(); }
};

// A level template: two straight curves, an end 40 m ahead of the root, and three
// checkpoints of which the middle one is saved inactive (and one has a child of its own).
class LevelControllerTest : public ::testing::Test {
protected:
    // The assets are assigned before the template because Build reads these pointers from the
    // fixture when it wires a level.
    LevelControllerTest() {
        curves = &world.CreateAsset<CurvesVariable>("LevelCurves");
        distance = &world.CreateAsset<FloatVariable>("RaceTotalDistance");
        endPosition = &world.CreateAsset<Vector3Variable>("LevelEndPosition");
        checkPoints = &world.CreateAsset<SceneObjectListVariable>("CheckPoints");
        generated = &world.CreateAsset<BasicGameEvent>("LevelGenerated");
        level = &world.CreateAsset<engine::Template>("Level", [this](engine::Template& t) {
            t.recipe = [this](engine::SceneObject& root) { Build(root); };
        });
    }

    // Everything hangs below the given root, so the parts take on its placement. With the root at
    // x = 100, the curves lie at x = 100 and x = 110 and the end at (100, 0, 40).
    void Build(engine::SceneObject& root) {
        auto curve = [&](const char* name, float x) -> engine::SplineCurve& {
            engine::SceneObject& o = world.CreateObject(name, &root.GetTransform());
            return o.AddComponent<engine::SplineCurve>([x](engine::SplineCurve& c) {
                c.points.resize(2);
                c.points[0].position = {x, 0, 0};
                c.points[1].position = {x, 0, 40};
            });
        };
        engine::SplineCurve& c0 = curve("Curve0", 0);
        engine::SplineCurve& c1 = curve("Curve1", 10);
        engine::SceneObject& end = world.CreateObject("End", &root.GetTransform());
        end.GetTransform().SetLocalPosition({0, 0, 40});
        engine::SceneObject& parent = world.CreateObject("CheckPoints", &root.GetTransform());
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& cp = world.CreateObject("CP" + std::to_string(i), &parent.GetTransform());
            cp.AddComponent<CheckPointController>();
            if (i == 1) cp.SetActive(false);
        }
        // A grandchild of the checkpoint parent, which must not turn up in the published list.
        world.CreateObject("Trigger", parent.GetTransform().GetChild(0));
        // Added last because its set-up needs the curves, the end and the checkpoint parent to
        // exist.
        root.AddComponent<LevelController>([&](LevelController& l) {
            l.levelCurves = curves;
            l.curves = {&c0, &c1};
            l.raceTotalDistance = distance;
            l.levelEndPosition = endPosition;
            l.end = &end;
            l.levelGenerated = generated;
            l.checkPointsParent = &parent;
            l.checkPoints = checkPoints;
        });
    }

    // A LevelsController 100 m along x that creates the level at the scene start.
    void StartScene() {
        auto& index = world.CreateAsset<IntVariable>("CurrentLevel");
        auto& firsts = world.CreateAsset<SceneObjectListVariable>("FirstLevels", [&](SceneObjectListVariable& l) {
            l.initialValue = SceneObjectListVariable::MakeList({&world.TemplateObject(*level)});
            l.index = &index;
        });
        engine::SceneObject& o = world.CreateObject("Levels");
        // The offset separates local from world coordinates; at the origin a mix-up of the two
        // would go unnoticed.
        o.GetTransform().SetPosition({100, 0, 0});
        levels = &o.AddComponent<LevelsController>([&](LevelsController& c) {
            c.firstLevels = &firsts;
            c.currentLevel = &index;
        });
        // The level is made in the controller's start-up and publishes in its own, which
        // comes with the next frame.
        world.Tick(0.02f);
        world.Tick(0.02f);
    }

    std::vector<std::string> Names(const SceneObjectListVariable& list) {
        std::vector<std::string> out;
        // An entry whose object is destroyed reads as "gone" instead of being dereferenced, so a
        // stale list shows up as a mismatch. The list itself must already have been set.
        for (const auto& o : *list.Value()) out.push_back(o ? o->Name() : "gone");
        return out;
    }

    // The world owns what the pointers below refer to. The constructor sets the asset pointers,
    // whereas levels stays null until StartScene.
    engine::World world;
    CurvesVariable* curves;
    FloatVariable* distance;
    Vector3Variable* endPosition;
    SceneObjectListVariable* checkPoints;
    BasicGameEvent* generated;
    engine::Template* level;
    LevelsController* levels = nullptr;
};

// Curves first, then race length, finish and checkpoints, each told at once, then the
// event: every subscriber sees what came before it in place.
TEST_F(LevelControllerTest, PublishesInOrderThenRaisesTheEvent) {
    std::vector<std::string> seen;
    // Each callback also records the asset due just before it: "distance, curves 2" means both
    // curves were stored when the length was announced.
    distance->AddOnChangeCallback(this, [&] { seen.push_back("distance, curves " + std::to_string(curves->Curves().size())); });
    endPosition->AddOnChangeCallback(this, [&] { seen.push_back("end, distance " + std::to_string(distance->Value())); });
    checkPoints->AddOnChangeCallback(this, [&] { seen.push_back("checkpoints, end z " + std::to_string(endPosition->Value().z)); });
    Recorder recorder;
    recorder.onRaise = [&] { seen.push_back("generated, checkpoints " + std::to_string(checkPoints->Count())); };
    generated->AddListener(recorder);

    StartScene();
    // std::to_string prints floats with six decimals, hence 40.000000. Two checkpoints are counted
    // because the third is inactive.
    EXPECT_EQ(seen, (std::vector<std::string>{"distance, curves 2", "end, distance 40.000000",
                                              "checkpoints, end z 40.000000", "generated, checkpoints 2"}));
}

TEST_F(LevelControllerTest, PublishesTheLevelWherePlaced) {
    StartScene();
    // This is the distance from the level's root to its end. Measured from the world origin, the
    // end would be about 107.7 away.
    EXPECT_FLOAT_EQ(distance->Value(), 40);
    EXPECT_TRUE(engine::math::Equal(endPosition->Value(), engine::Vec3(100, 0, 40)));
    ASSERT_EQ(curves->CurveMaths().size(), 2u);
    // The curves answer in the level's world placement.
    engine::Vec3 tangent;
    float along = 0;
    // The query point is 1 m from the curve at x = 110 and 11 m from the one at x = 100. Curves
    // left in local coordinates would answer with x = 10.
    EXPECT_TRUE(engine::math::Equal(curves->GetClosestPointOnCurve({111, 0, 5}, tangent, along), {110, 0, 5}));
}

TEST_F(LevelControllerTest, InactiveCheckPointsAreSkippedAndStaySkipped) {
    StartScene();
    EXPECT_EQ(Names(*checkPoints), (std::vector<std::string>{"CP0", "CP2"}));
    // The path lookup must reach CP1 while it is inactive. Waking it and ticking once gives a list
    // that followed the active state the chance to change.
    levels->CurrentLevelGO()->GetTransform().Find("CheckPoints/CP1")->Owner().SetActive(true);
    world.Tick(0.02f);
    EXPECT_EQ(Names(*checkPoints), (std::vector<std::string>{"CP0", "CP2"}));
}

// The next level publishes again; the curves asset then holds the new level's curves.
TEST_F(LevelControllerTest, EachNewLevelPublishesAgain) {
    int raises = 0;
    Recorder recorder;
    recorder.onRaise = [&] { ++raises; };
    generated->AddListener(recorder);
    StartScene();
    // Kept only to compare addresses. The old level is destroyed a second after its replacement,
    // far beyond the one short tick below, so the new curve cannot reuse this address.
    const engine::SplineCurve* firstCurve = curves->Curves()[0].Get();

    levels->OnStartLevel();
    // One tick is enough here: OnStartLevel creates the copy within the call, leaving only its
    // start-up for the next frame.
    world.Tick(0.02f);
    EXPECT_EQ(raises, 2);
    // Stops the test before the dereferences below if the entry is empty.
    ASSERT_TRUE(curves->Curves()[0]);
    EXPECT_NE(curves->Curves()[0].Get(), firstCurve);
    // The replaced level is switched off at once, so an active owner shows that the curve belongs
    // to the new one.
    EXPECT_TRUE(curves->Curves()[0]->Owner().ActiveInHierarchy());
}

}  // namespace
}  // namespace game
