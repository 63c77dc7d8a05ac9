#include "game/playerdata/PlayerDataCurrentLevel.h"

#include <algorithm>

#include "game/playerdata/PlayerData.h"

namespace game {

void PlayerDataCurrentLevel::Init(PlayerData& playerData) { playerData.currentLevel = 0; }

void PlayerDataCurrentLevel::Save(PlayerData& playerData) { playerData.currentLevel = Variable().Value(); }

// A level below the first (a hand-edited or damaged file) is read as the first level, and
// one beyond the last (the record saturates larger numbers) stays the last; the file keeps
// its format and is rewritten with the sound value at the next save.
void PlayerDataCurrentLevel::Load(const PlayerData& playerData) {
    Variable().SetValue(std::max(playerData.currentLevel, std::int32_t{0}));
}

}  // namespace game
