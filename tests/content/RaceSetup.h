#pragma once
// Setting up whole races for tests: content with another field size, and a save file that
// starts the game at a given level.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/scenes/RaceScene.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"

namespace testing_support {

// The shipped content with `computers` computer racers.
inline content::RaceContent ContentWith(int computers) {
    content::RaceContent c = content::RaceContent::Load(content::ContentDirectory());
    std::ifstream in(content::ContentDirectory() + "/tuning.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json tuning = nlohmann::json::parse(text.str(), nullptr, true, true);
    tuning["AIsController"]["count"] = computers;
    c.tuning = content::Tuning::Parse(tuning.dump(), "tuning.json");
    return c;
}

// A save file in `folder` holding `level`, no coins and both switches on.
inline void SaveLevel(const std::filesystem::path& folder, int level) {
    game::PlayerData data;
    data.currentLevel = level;
    data.soundActive = data.vibrationActive = true;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "data") << game::Base64Encoder::Encode(data.ToString());
}

}  // namespace testing_support
