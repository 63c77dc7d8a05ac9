#pragma once
#include "engine/core/Component.h"

namespace game {

class IntVariable;

// The coins picked up in the race in progress. They count in the total at once (the
// counter shows them), but a race that is left, or lost to the time limit, earns nothing:
// they are taken back, so that leaving and playing a level again does not farm coins.
class RaceCoinsController : public engine::Component {
public:
    IntVariable* nbCoins = nullptr;  // the coin total, kept by the save file

    int NbCoinsThisRace() const { return nbCoinsThisRace; }

    // Bound to the start of a race, and to its finish (a finished race keeps its coins).
    void OnRaceStart() { nbCoinsThisRace = 0; }
    // Bound to the getCoin event, beside the coin arithmetic.
    void OnGetCoin() { ++nbCoinsThisRace; }
    // Bound to the end of a race that was not finished: the total loses the race's coins
    // (never going below 0), and the count starts again.
    void TakeBack();

private:
    int nbCoinsThisRace = 0;
};

}  // namespace game
