#include "game/playerdata/PlayerDataCurrentLevel.h"

#include "game/playerdata/PlayerData.h"

namespace game {

void PlayerDataCurrentLevel::Init(PlayerData& playerData) { playerData.currentLevel = 0; }

void PlayerDataCurrentLevel::Save(PlayerData& playerData) { playerData.currentLevel = Variable().Value(); }

void PlayerDataCurrentLevel::Load(const PlayerData& playerData) { Variable().SetValue(playerData.currentLevel); }

}  // namespace game
