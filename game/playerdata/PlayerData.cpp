/*
 * Turns the save record into JSON text and back. ToString writes every field, while FromJson
 * parses without exceptions, checks the overall shape and then reads each known key through a
 * helper that checks its type. Failures found on the way surface as engine::Error, and the caller
 * gets no partly filled record.
 */
#include "game/playerdata/PlayerData.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace game {

namespace {

using Json = nlohmann::json;

void ReadInt(const Json& object, const char* key, std::int32_t& field) {
    auto it = object.find(key);
    if (it == object.end()) return;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // A JSON number with a fraction or exponent is a float here, even 3.0: not a level.
    bool fits = false;
    // The library's is_number_integer is also true for unsigned values, so this test comes first.
    // Compared as unsigned, 2147483648 is refused, and a value beyond the signed 64-bit range
    // cannot wrap into an accepted one.
    if (it->is_number_unsigned()) {
        fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax);
    } else if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        fits = v >= kMin && v <= kMax;
    }
    if (!fits) throw engine::Error(std::string("Save data key \"") + key + "\" is not a 32-bit integer.");
    // The range check has passed, so neither conversion can lose anything. On an error the field
    // keeps its earlier value.
    field = static_cast<std::int32_t>(it->get<std::int64_t>());
}

void ReadBool(const Json& object, const char* key, bool& field) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_boolean()) throw engine::Error(std::string("Save data key \"") + key + "\" is not a boolean.");
    field = it->get<bool>();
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

PlayerData PlayerData::FromJson(std::string_view json) {
    // With exceptions off, bad syntax comes back as a discarded value, which the next line turns
    // into the engine's own error type.
    Json parsed = Json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) throw engine::Error("Save data is not valid JSON.");
    if (!parsed.is_object()) throw engine::Error("Save data is not a JSON object.");
    PlayerData record;
    ReadInt(parsed, "currentLevel", record.currentLevel);
    ReadInt(parsed, "nbCoins", record.nbCoins);
    ReadBool(parsed, "soundActive", record.soundActive);
    ReadBool(parsed, "vibrationActive", record.vibrationActive);
    return record;
}

}  // namespace game
