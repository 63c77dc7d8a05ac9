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
    // Two colours closer than this (straight-line distance of red, green and blue, each 0 to
    // 1) look alike on a racer at a glance.
    static constexpr float kAlike = 0.42f;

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

    // The player's racer's colour: no computer racer is given a colour that looks like it
    // while the list has others (too few others repeat). The racers are recoloured at once.
    void KeepClearOf(const engine::Color& playerColour);
    // Colours a glance could take for one another.
    static bool LookAlike(const engine::Color& a, const engine::Color& b);

    // The racers found on creation: the direct children active then, in child order.
    const std::vector<engine::Ref<AIController>>& AIControllers() const { return aIControllers; }

    void Awake() override;

private:
    // The colour of racer `index`: the list's, skipping those like the player's.
    const engine::Color& ColourOf(std::size_t index) const;

    std::vector<engine::Ref<AIController>> aIControllers;
    engine::Color playerColour_{0, 0, 0, 0};
    bool keepClear_ = false;
};

}  // namespace game
