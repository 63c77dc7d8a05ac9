/*
 * Passes the vibration flag between record and variable; Save and Load go through Variable(),
 * which throws when none is bound, but Init does not.
 */
#include "game/playerdata/PlayerDataVibrationActive.h"

#include "game/playerdata/PlayerData.h"

namespace game {

void PlayerDataVibrationActive::Init(PlayerData& playerData) { playerData.vibrationActive = true; }

void PlayerDataVibrationActive::Save(PlayerData& playerData) { playerData.vibrationActive = Variable().Value(); }

void PlayerDataVibrationActive::Load(const PlayerData& playerData) { Variable().SetValue(playerData.vibrationActive); }

}  // namespace game
