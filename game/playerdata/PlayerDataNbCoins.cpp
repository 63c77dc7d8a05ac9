/*
 * Carries the coin count between record and variable unchanged; Init needs no bound variable,
 * while Save and Load throw without one.
 */
#include "game/playerdata/PlayerDataNbCoins.h"

#include "game/playerdata/PlayerData.h"

namespace game {

void PlayerDataNbCoins::Init(PlayerData& playerData) { playerData.nbCoins = 0; }

void PlayerDataNbCoins::Save(PlayerData& playerData) { playerData.nbCoins = Variable().Value(); }

void PlayerDataNbCoins::Load(const PlayerData& playerData) { Variable().SetValue(playerData.nbCoins); }

}  // namespace game
