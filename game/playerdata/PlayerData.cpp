#include "game/playerdata/PlayerData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace game {

namespace {

using Json = nlohmann::json;

std::int32_t Saturated(long double v) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    if (v <= kMin) return kMin;
    if (v >= kMax) return kMax;
    return static_cast<std::int32_t>(v);
}

// False when the key holds something that is not a whole number.
bool ReadInt(const Json& object, const char* key, std::int32_t& field) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (it->is_number_unsigned()) {
        field = Saturated(static_cast<long double>(it->get<std::uint64_t>()));
    } else if (it->is_number_integer()) {
        field = Saturated(static_cast<long double>(it->get<std::int64_t>()));
    } else if (it->is_number_float()) {
        // nlohmann reads integers too large for 64 bits as floats as well.
        const double v = it->get<double>();
        if (!std::isfinite(v) || v != std::floor(v)) return false;
        field = Saturated(v);
    } else {
        return false;
    }
    return true;
}

bool ReadBool(const Json& object, const char* key, bool& field) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    field = it->get<bool>();
    return true;
}

}  // namespace

std::string PlayerData::ToString() const {
    // ordered_json keeps the keys in insertion order: the file's key order.
    nlohmann::ordered_json json;
    json["currentLevel"] = currentLevel;
    json["nbCoins"] = nbCoins;
    json["soundActive"] = soundActive;
    json["vibrationActive"] = vibrationActive;
    return json.dump();
}

PlayerData PlayerData::Read(std::string_view json, const PlayerData& fallback, std::vector<std::string>& wrongKeys) {
    Json parsed = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) throw engine::Error("Save data is not valid JSON.");
    if (!parsed.is_object()) throw engine::Error("Save data is not a JSON object.");
    PlayerData record;
    auto keep = [&](bool read, const char* key, auto& field, const auto& fallbackValue) {
        if (read) return;
        field = fallbackValue;
        wrongKeys.emplace_back(key);
    };
    keep(ReadInt(parsed, "currentLevel", record.currentLevel), "currentLevel", record.currentLevel, fallback.currentLevel);
    keep(ReadInt(parsed, "nbCoins", record.nbCoins), "nbCoins", record.nbCoins, fallback.nbCoins);
    keep(ReadBool(parsed, "soundActive", record.soundActive), "soundActive", record.soundActive, fallback.soundActive);
    keep(ReadBool(parsed, "vibrationActive", record.vibrationActive), "vibrationActive", record.vibrationActive,
         fallback.vibrationActive);
    return record;
}

PlayerData PlayerData::FromJson(std::string_view json) {
    std::vector<std::string> wrongKeys;
    PlayerData record = Read(json, PlayerData{}, wrongKeys);
    if (!wrongKeys.empty()) {
        const std::string& key = wrongKeys.front();
        const bool number = key == "currentLevel" || key == "nbCoins";
        throw engine::Error("Save data key \"" + key + "\" is not " + (number ? "a whole number." : "a boolean."));
    }
    return record;
}

}  // namespace game
