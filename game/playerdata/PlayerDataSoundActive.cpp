/*
 * Copies the sound flag between record and variable; Save and Load throw when no variable is
 * bound, Init never looks at it.
 */
#include "game/playerdata/PlayerDataSoundActive.h"

#include "game/playerdata/PlayerData.h"

namespace game {

void PlayerDataSoundActive::Init(PlayerData& playerData) { playerData.soundActive = true; }

void PlayerDataSoundActive::Save(PlayerData& playerData) { playerData.soundActive = Variable().Value(); }

void PlayerDataSoundActive::Load(const PlayerData& playerData) { Variable().SetValue(playerData.soundActive); }

}  // namespace game
