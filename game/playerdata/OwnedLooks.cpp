#include "game/playerdata/OwnedLooks.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Error.h"

namespace game {

bool OwnedLooks::Owns(std::string_view id) const {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void OwnedLooks::Own(const std::string& id) {
    if (!Owns(id)) owned.push_back(id);
}

std::string OwnedLooks::ToString() const {
    nlohmann::ordered_json json;
    json["owned"] = owned;
    json["worn"] = worn;
    json["newLook"] = newLook;
    return json.dump();
}

OwnedLooks OwnedLooks::FromJson(std::string_view text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) throw engine::Error("not valid JSON");
    if (!parsed.is_object()) throw engine::Error("not a JSON object");
    OwnedLooks looks;
    if (auto it = parsed.find("owned"); it != parsed.end()) {
        if (!it->is_array()) throw engine::Error("\"owned\" is not a list");
        for (const auto& id : *it) {
            if (!id.is_string()) throw engine::Error("\"owned\" holds something that is not a look's id");
            looks.Own(id.get<std::string>());
        }
    }
    if (auto it = parsed.find("worn"); it != parsed.end()) {
        if (!it->is_string()) throw engine::Error("\"worn\" is not a look's id");
        looks.worn = it->get<std::string>();
    }
    if (auto it = parsed.find("newLook"); it != parsed.end()) {
        if (!it->is_boolean()) throw engine::Error("\"newLook\" is not a boolean");
        looks.newLook = it->get<bool>();
    }
    return looks;
}

}  // namespace game
