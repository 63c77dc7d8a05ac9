#pragma once
#include "game/framework/IntVariable.h"
#include "game/playerdata/PlayerDataVariable.h"

namespace game {

// Binds the record's `nbCoins` to a IntVariable; a first save writes 0.
class PlayerDataNbCoins : public PlayerDataVariable<IntVariable> {
public:
    void Init(PlayerData& playerData) override;
    void Save(PlayerData& playerData) override;
    void Load(const PlayerData& playerData) override;
};

}  // namespace game
