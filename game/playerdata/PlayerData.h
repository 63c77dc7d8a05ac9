#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // field at 0 or false. A whole number beyond 32 bits reads as the nearest one that fits,
    // and one written with a fraction of zero (3.0) as that number. A known key of the wrong
    // type keeps the value `fallback` has and its name goes into `wrongKeys`. Anything but
    // a JSON object throws engine::Error.
    static PlayerData Read(std::string_view json, const PlayerData& fallback, std::vector<std::string>& wrongKeys);
    // The same, strict: a known key of the wrong type also throws engine::Error.
    static PlayerData FromJson(std::string_view json);

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace game
