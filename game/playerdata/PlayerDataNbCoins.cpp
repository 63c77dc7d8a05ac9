#include "game/playerdata/PlayerDataNbCoins.h"

#include <algorithm>

#include "game/playerdata/PlayerData.h"

namespace game {

void PlayerDataNbCoins::Init(PlayerData& playerData) { playerData.nbCoins = 0; }

void PlayerDataNbCoins::Save(PlayerData& playerData) { playerData.nbCoins = Variable().Value(); }

// A negative total (a hand-edited file, or one written by a build whose sum wrapped) reads
// as none.
void PlayerDataNbCoins::Load(const PlayerData& playerData) {
    Variable().SetValue(std::max(playerData.nbCoins, std::int32_t{0}));
}

}  // namespace game
