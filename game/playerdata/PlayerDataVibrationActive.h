#pragma once
#include "game/framework/BoolVariable.h"
#include "game/playerdata/PlayerDataVariable.h"

namespace game {

// Binds the record's `vibrationActive` to a BoolVariable; a first save writes true.
class PlayerDataVibrationActive : public PlayerDataVariable<BoolVariable> {
public:
    void Init(PlayerData& playerData) override;
    void Save(PlayerData& playerData) override;
    void Load(const PlayerData& playerData) override;
};

}  // namespace game
