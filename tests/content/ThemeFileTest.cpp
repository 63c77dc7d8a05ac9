#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/Content.h"
#include "content/ThemeFile.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "testing/TempDataFolder.h"
#include "testing/ErrorOf.h"

using namespace content;

namespace {

TEST(ThemeFileTest, TheShippedThemesLoadEachWithItsOwnLook) {
    const std::vector<ThemeData> themes = ThemeFile::Read(ContentDirectory() + "/themes.json");
    ASSERT_GE(themes.size(), 4u);
    const ThemeData* meadow = ThemeFile::Find(themes, "meadow");
    ASSERT_NE(meadow, nullptr) << "a level that names no theme is a meadow";
    EXPECT_EQ(meadow->grass, ThemeData{}.grass) << "the file and the built-in meadow agree";
    EXPECT_EQ(meadow->sea, ThemeData{}.sea);
    for (const ThemeData& t : themes) {
        EXPECT_FALSE(t.food.empty()) << t.name;
        for (const ThemeData& other : themes) {
            if (&t == &other) continue;
            EXPECT_NE(t.sky, other.sky) << t.name << " and " << other.name << " look alike";
        }
    }
}

TEST(ThemeFileTest, AThemeThatCannotBeUsedIsRefusedNamingTheFileThemeAndField) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{ not json", ""},
        {"[]", "themes.json: must be an object of themes by name"},
        {"{}", "themes.json: must be an object of themes by name"},
        {R"({"beach": 3})", "themes.json: beach: must be an object"},
        {R"({"beach": {"sea": [0, 0.5]}})", "themes.json: beach.sea: must be a list of three or four numbers from 0 to 1"},
        {R"({"beach": {"sky": [0, 0.5, 2]}})", "themes.json: beach.sky: must be a list of three or four numbers from 0 to 1"},
        {R"({"beach": {"fog": [0, "x", 1]}})", "themes.json: beach.fog: must be a list of three or four numbers from 0 to 1"},
        {R"({"beach": {"food": []}})", "themes.json: beach.food: must be a list of 1 to 16 food kinds"},
        {R"({"beach": {"food": ["burger", "pizza"]}})", "themes.json: beach.food[1]: must be one of burger, doughnut, cake, apple"},
        {R"({"beach": {"grasss": [0, 1, 0]}})",
         "themes.json: beach.grasss: is not a field of a theme (grass, earth, rock, sea, sky, fog, flags, food, props)"},
        {R"({"beach": {"props": "castles"}})", "themes.json: beach.props: must be one of trees, palms, lollipops, lanterns, none"},
    };
    for (const Case& c : cases) {
        const std::string error = testing_support::ErrorOf([&] { ThemeFile::Parse(c.text, "themes.json"); });
        // Bad JSON says where the parser stopped after the file's name.
        const bool matches = *c.message ? error == c.message : error.starts_with("themes.json: is not JSON: ");
        EXPECT_TRUE(matches) << c.text << " gave: " << error;
    }
}

TEST(ThemeFileTest, AMissingKeyKeepsTheMeadowsValue) {
    const std::vector<ThemeData> themes = ThemeFile::Parse(R"({"dusk": {"sky": [0.2, 0.2, 0.4]}})", "themes.json");
    ASSERT_EQ(themes.size(), 1u);
    EXPECT_EQ(themes[0].name, "dusk");
    EXPECT_EQ(themes[0].sky, (engine::Color{0.2f, 0.2f, 0.4f, 1}));
    EXPECT_EQ(themes[0].grass, ThemeData{}.grass);
    EXPECT_EQ(themes[0].food, ThemeData{}.food);
}

}  // namespace

namespace {

// A level takes its theme's colours, but the colours its own file gives win.
TEST(ThemeFileTest, ALevelWearsItsThemeUnlessItGivesItsOwnColours) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("snack-themes-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(ContentDirectory(), dir, fs::copy_options::recursive);
    auto retheme = [&](const char* file, const char* theme, bool ownGrass) {
        std::ifstream in(dir / "levels" / file);
        nlohmann::json level = nlohmann::json::parse(in, nullptr, true, true);
        level["theme"] = theme;
        if (ownGrass) {
            level["grass"] = {0.1, 0.2, 0.3};
        } else {
            level.erase("grass");
        }
        level.erase("rock");
        std::ofstream(dir / "levels" / file) << level.dump();
    };
    retheme("01-first-bites.json", "sweets", false);
    retheme("02-snack-bay.json", "night-sea", true);
    const RaceContent content = RaceContent::Load(dir.string());
    fs::remove_all(dir);
    const ThemeData& sweets = *ThemeFile::Find(content.themes, "sweets");
    const ThemeData& night = *ThemeFile::Find(content.themes, "night-sea");
    auto level = [&](const char* name) {
        return *std::find_if(content.levels.begin(), content.levels.end(), [&](const LevelData& l) { return l.name == name; });
    };
    EXPECT_EQ(level("FirstBites").grass, sweets.grass);
    EXPECT_EQ(level("FirstBites").rock, sweets.earth);
    EXPECT_EQ(level("FirstBites").base, sweets.rock);
    EXPECT_EQ(level("SnackBay").grass, (engine::Color{0.1f, 0.2f, 0.3f, 1})) << "its own";
    EXPECT_EQ(level("SnackBay").rock, night.earth);
}

}  // namespace

namespace {

// The level out is drawn in its theme's sky, fog and sea, and the next level in its own.
TEST(ThemeFileTest, TheWorldIsDrawnInTheLookOfTheLevelThatIsOut) {
    testing_support::TempDataFolder data("level-look", 1);
    RaceContent content = RaceContent::Load(ContentDirectory());
    const ThemeData night = *ThemeFile::Find(content.themes, "night-sea");
    const ThemeData meadow = *ThemeFile::Find(content.themes, "meadow");
    for (LevelData& level : content.levels) {
        const bool firstOne = level.name == "FirstBites";
        level.look = firstOne ? night : meadow;
    }
    engine::World world;
    RaceRunner runner(world, std::move(content));
    for (int i = 0; i < 5; ++i) runner.Frame();
    const engine::RenderScene& scene = world.System<engine::RenderScene>();
    EXPECT_EQ(scene.waterColor, night.sea) << "the first level's menu";
    EXPECT_EQ(scene.fogColor, night.fog);
    ASSERT_NE(engine::Camera::Main(), nullptr);
    EXPECT_EQ(engine::Camera::Main()->backgroundColor, night.sky);
    runner.PlayOne();
    for (int i = 0; i < 5; ++i) runner.Frame();
    EXPECT_EQ(scene.waterColor, meadow.sea) << "the second level's menu";
    EXPECT_EQ(engine::Camera::Main()->backgroundColor, meadow.sky);
}

}  // namespace
