#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/race/CurvesVariable.h"

namespace game {

class BasicGameEvent;
class FloatVariable;
class SceneObjectListVariable;
class Vector3Variable;

// On the root of a level template: once placed, the level publishes its curves, race
// length, finish and checkpoints, then raises levelGenerated.
class LevelController : public engine::Component {
public:
    CurvesVariable* levelCurves = nullptr;        // the shared curves asset to fill
    CurvesVariable::CurveList curves;             // course curves; curve 0 places the AI racers
    FloatVariable* raceTotalDistance = nullptr;   // receives the race length (m)
    Vector3Variable* levelEndPosition = nullptr;  // receives the finish position (world)
    engine::Ref<engine::SceneObject> end;         // the finish point of the level
    BasicGameEvent* levelGenerated = nullptr;     // raised once everything above is published
    engine::Ref<engine::SceneObject> checkPointsParent;  // its direct children, in course order
    SceneObjectListVariable* checkPoints = nullptr;      // receives the active checkpoints

    // Publishing waits for the first frame so that the level has been placed by then.
    void Start() override;
};

}  // namespace game
