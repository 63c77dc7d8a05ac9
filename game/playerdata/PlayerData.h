#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The content of the save file. A fresh record holds 0 and false everywhere; the defaults
// of a first save come from the bindings' Init.
class PlayerData {
public:
    std::int32_t currentLevel = 0;  // level number the player is at
    std::int32_t nbCoins = 0;       // coins owned
    bool soundActive = false;       // sound switch
    bool vibrationActive = false;   // vibration switch

    // Compact JSON, keys in field order, no white space:
    // {"currentLevel":0,"nbCoins":0,"soundActive":true,"vibrationActive":true}
    std::string ToString() const;

    // Any JSON object: keys in any order, unknown keys ignored, a missing key leaves its
    // field at 0 or false. Anything else (bad JSON, not an object, a known key holding the
    // wrong type or an integer outside 32 bits) throws engine::Error.
    static PlayerData FromJson(std::string_view json);

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace game
