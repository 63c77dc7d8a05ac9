#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/race/LevelCurve.h"

namespace game {

class IntVariable;
class RacerControllerListVariable;

// The challenge of a level, drawn by the tuning as curves over the level number: how fast the
// computer racers run and how tidy a line they keep, how far on a fall off the side of an
// island puts a racer back, and how many falls into a gap put a racer past it. Set on every racer whenever the level number changes (a race has
// ended: the next one is set up with it) and when a level is generated.
class DifficultyController : public engine::Component {
public:
    IntVariable* currentLevel = nullptr;             // 0 for the first level
    RacerControllerListVariable* racers = nullptr;   // all racers, the player's among them
    engine::Vec2 computerSpeedRange{0.3f, 0.5f};     // a computer racer's running impulses at pace 1
    float computerXRange = 2.5f;                     // metres either side of its curve it aims, at spread 1
    LevelCurve computerPace{{}, 1};                  // times computerSpeedRange
    LevelCurve computerLineSpread{{}, 1};            // times computerXRange
    LevelCurve sideFallAhead{{}, 0};                 // metres: CharacterMoveController.sideFallAhead
    LevelCurve gapTries{{}, 2};                      // CharacterMoveController.fallsBeforeCrossing, rounded

    // The level number as the player reads it (the first is 1).
    int LevelNumber() const;
    // Sets the current level's values on every racer of `racers`.
    void Apply();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
