#include "game/race/RaceCoinsController.h"

#include <algorithm>

#include "game/framework/IntVariable.h"

namespace game {

void RaceCoinsController::TakeBack() {
    if (nbCoins && nbCoinsThisRace > 0) nbCoins->SetValue(std::max(0, nbCoins->Value() - nbCoinsThisRace));
    nbCoinsThisRace = 0;
}

}  // namespace game
