#pragma once

namespace game {

class PlayerData;

// A binding between one field of the save record and the data asset that holds it at run
// time. Init and Save write into the record; Load reads from it.
class IPlayerData {
public:
    virtual ~IPlayerData() = default;
    // Writes the field's first-save default.
    virtual void Init(PlayerData& playerData) = 0;
    // Writes the asset's current value.
    virtual void Save(PlayerData& playerData) = 0;
    // Assigns the field to the asset, through its setter.
    virtual void Load(const PlayerData& playerData) = 0;
};

}  // namespace game
