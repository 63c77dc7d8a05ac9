#include "content/Content.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "content/Language.h"
#include "content/LevelFile.h"
#include "content/LooksFile.h"
#include "content/Palette.h"
#include "content/ScreenFile.h"
#include "content/ThemeFile.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/services/RandomNameList.h"

namespace content {

std::string ContentDirectory() {
    if (const char* dir = std::getenv("SNACK_CONTENT_DIR"); dir && *dir) return dir;
    return SNACK_CONTENT_DIR;
}

std::string StringsDirectory(const std::string& contentDir) {
    std::error_code error;
    const std::string own = contentDir + "/strings";
    return std::filesystem::is_directory(own, error) ? own : std::string(SNACK_CONTENT_DIR) + "/strings";
}

// The one pass that checks the content, before any scene is built: the tuning first (the
// levels are checked against its water), then every level. A refused tuning file stops
// the game; a refused level is left out, and only a folder with no level left stops it.
RaceContent RaceContent::Load(const std::string& dir, const std::string& language) {
    namespace fs = std::filesystem;
    RaceContent c;
    std::error_code error;
    const std::string tuningPath = dir + "/tuning.json";
    if (fs::exists(tuningPath, error)) c.tuning = Tuning::Read(tuningPath);  // without the file: the built-in values
    const std::string themesPath = dir + "/themes.json";
    if (fs::exists(themesPath, error)) c.themes = ThemeFile::Read(themesPath);  // without the file: the meadow alone
    const std::string levels = dir + "/levels";
    c.levels = LevelFile::ReadFolder(levels, c.tuning.Float("Level", "waterLevel"));
    // A level whose theme is not in the file is refused like any other fault of its own.
    std::erase_if(c.levels, [&](LevelData& level) {
        std::string why;
        if (ThemeFile::Dress(level, c.themes, &why)) return false;
        engine::Log::Error(why);
        return true;
    });
    if (c.levels.empty()) throw engine::Error("no level of " + levels + " can be raced");
    if (fs::is_regular_file(dir + "/names.txt", error)) c.names = engine::RandomNameList::Load(dir + "/names.txt");
    if (fs::exists(dir + "/palette.json", error)) c.palette = std::make_shared<const Palette>(Palette::Read(dir + "/palette.json"));
    if (fs::exists(dir + "/looks.json", error)) c.looks = LooksFile::Load(dir + "/looks.json");
    else c.looks = {LooksFile::Default(c.palette ? *c.palette : Palette())};
    c.language = std::make_shared<const Language>(Language::Load(StringsDirectory(dir), language));
    // A folder without screens is shown with the shipped ones.
    c.screens = ScreenFile::ReadFolder(fs::is_directory(dir + "/ui", error) ? dir + "/ui" : std::string(SNACK_CONTENT_DIR) + "/ui");
    for (const char* needed : {"header", "menu", "race", "finish", "pause", "debug", "shop"})
        if (std::none_of(c.screens.begin(), c.screens.end(), [&](const ScreenData& s) { return s.name == needed; }))
            throw engine::Error(std::string("ui/") + needed + ".json: is missing (the game needs this screen)");
    return c;
}

}  // namespace content
