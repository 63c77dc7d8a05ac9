#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/race/PositionData.h"

namespace game {

class AIController;
class CurvesVariable;

// Parent of the computer racers. When a level is ready it lines them up one behind the
// other along curve 0, each off to one side, and gives each a random name and a colour.
class AIsController : public engine::Component {
public:
    // Longest name of a computer racer, in characters.
    static constexpr int kNameCharacters = 6;

    std::vector<engine::Color> colors;     // palette, shuffled per level; one per racer or more
    CurvesVariable* levelCurves = nullptr;  // the course curves; racers stand on curve 0
    float initialDistance = 0;              // distance along curve 0 of the first racer
    float distanceBetweenAIs = 0;           // spacing along curve 0
    float maxOffsetX = 0;                   // largest sideways offset; the smallest is half of it

    // Bound to the level's levelGenerated event.
    void OnLevelGenerated() { Generate(); }
    void Generate();
    // One start per racer, in racer order. Without curve 0 every racer keeps its place.
    std::vector<PositionData> GeneratePositions() const;

    // The racers found on creation: the direct children active then, in child order.
    const std::vector<engine::Ref<AIController>>& AIControllers() const { return aIControllers; }

    void Awake() override;

private:
    std::vector<engine::Ref<AIController>> aIControllers;
};

}  // namespace game
