// The game run as a content author would run it, on a copy of the shipped content with one
// thing broken: each case ends with a clear message and exit status 1, or with the broken
// level left out and a race on the others; never a crash, a hang or a race without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunProcess;
using testing_support::TempFolder;

// The last two arguments make parse throw on bad input and skip comments in the file. A missing
// file reads as empty text, which also throws, so a wrong path fails the test instead of yielding
// a null value.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, true, true);
}

// The temporary stream closes at the end of the statement, so the text is on disk before the game
// is started.
void WriteJson(const fs::path& path, const json& j) { std::ofstream(path) << j.dump(2); }

struct Case {
    const char* name;
    std::function<void(const fs::path& content)> breakIt;
    int status;               // 1: refused; 0: played without the broken level
    const char* message;      // a part of what stderr must say
    const char* notPlayed = "";  // with status 0: the level left out
};

// `change` edits the parsed value in place. Indexing a json object with an unknown key adds that
// key, so a misspelt name in a row breaks nothing and shows up only as a missing message.
void Tune(const fs::path& content, const std::function<void(json&)>& change) {
    json t = ReadJson(content / "tuning.json");
    change(t);
    WriteJson(content / "tuning.json", t);
}

// The file is fixed, so the indices in the rows, such as ground[3], and the 330 m finish in the
// messages depend on the shipped contents of this one level.
void Level(const fs::path& content, const std::function<void(json&)>& change) {
    const fs::path file = content / "levels" / "01-first-bites.json";
    json l = ReadJson(file);
    change(l);
    WriteJson(file, l);
}

const Case kCases[] = {
    // Tuning: refused before anything is built.
    {"tuning of 2 MB", [](auto& c) { fs::resize_file(c / "tuning.json", 2'000'000); }, 1,
     "tuning.json: holds 2000000 bytes, more than the 1048576 a content file may hold"},
    {"mass of the wrong kind", [](auto& c) { Tune(c, [](json& t) { t["Rigidbody"]["mass"] = "heavy"; }); }, 1,
     "tuning.json: Rigidbody.mass: must be a number from 0.1 to 100, not \"heavy\""},
    {"speed range of one number", [](auto& c) { Tune(c, [](json& t) { t["CharacterMoveController"]["speedRange"] = 0.4; }); },
     1, "tuning.json: CharacterMoveController.speedRange: must be a list of two numbers"},
    {"no colours", [](auto& c) { Tune(c, [](json& t) { t["AIsController"]["colors"] = json::array(); }); }, 1,
     "tuning.json: AIsController.colors: must be a list of 1 to 32 colours"},
    {"drag beyond a float", [](auto& c) { Tune(c, [](json& t) { t["Rigidbody"]["drag"] = 1e39; }); }, 1,
     "tuning.json: Rigidbody.drag: must be a number from 0 to 20"},
    {"100000 racers", [](auto& c) { Tune(c, [](json& t) { t["AIsController"]["count"] = 100000; }); }, 1,
     "tuning.json: AIsController.count: must be a whole number from 0 to 24"},
    {"3000000000 racers", [](auto& c) { Tune(c, [](json& t) { t["AIsController"]["count"] = 3000000000LL; }); }, 1,
     "tuning.json: AIsController.count: must be a whole number from 0 to 24"},
    {"-5 racers", [](auto& c) { Tune(c, [](json& t) { t["AIsController"]["count"] = -5; }); }, 1,
     "tuning.json: AIsController.count: must be a whole number"},
    {"negative speed", [](auto& c) { Tune(c, [](json& t) { t["CharacterMoveController"]["flySpeedUp"] = -0.24; }); }, 1,
     "tuning.json: CharacterMoveController.flySpeedUp: must be a number from 0 to 5"},
    {"size range below zero", [](auto& c) { Tune(c, [](json& t) { t["CharacterEatController"]["sizeRange"] = {-5, 40}; }); },
     1, "tuning.json: CharacterEatController.sizeRange"},
    {"negative bites", [](auto& c) { Tune(c, [](json& t) { t["CharacterEatController"]["nbFoodMax"] = -3; }); }, 1,
     "tuning.json: CharacterEatController.nbFoodMax"},
    {"weightless", [](auto& c) { Tune(c, [](json& t) { t["Rigidbody"]["mass"] = 0; }); }, 1, "tuning.json: Rigidbody.mass"},
    {"negative mass", [](auto& c) { Tune(c, [](json& t) { t["Rigidbody"]["mass"] = -1; }); }, 1, "tuning.json: Rigidbody.mass"},
    {"tuning not JSON", [](auto& c) { std::ofstream(c / "tuning.json") << "{ \"Level\": "; }, 1, "tuning.json: not valid JSON"},
    {"tuning a folder", [](auto& c) { fs::remove(c / "tuning.json"); fs::create_directory(c / "tuning.json"); }, 1,
     "tuning.json: cannot be read"},
    // Themes: refused before anything is built, like the tuning.
    {"sea of two numbers",
     [](auto& c) {
         json t = ReadJson(c / "themes.json");
         t["meadow"]["sea"] = {0.1, 0.2};
         WriteJson(c / "themes.json", t);
     },
     1, "themes.json: meadow.sea: must be a list of three or four numbers from 0 to 1"},
    {"themes a folder", [](auto& c) { fs::remove(c / "themes.json"); fs::create_directory(c / "themes.json"); }, 1,
     "themes.json: cannot be read"},
    // Water over every level: no level can be raced.
    {"water at 50", [](auto& c) { Tune(c, [](json& t) { t["Level"]["waterLevel"] = 50; }); }, 1,
     "is not above the water (Level.waterLevel 50 + 1)"},
    // A whole number written with a fraction of zero is a whole number.
    {"count 5.0", [](auto& c) { Tune(c, [](json& t) { t["AIsController"]["count"] = 5.0; }); }, 0, "", ""},

    // Levels: the broken one is left out, the others play.
    {"ground far past the course", [](auto& c) { Level(c, [](json& l) { l["ground"][3]["to"] = 450000; }); }, 0,
     "01-first-bites.json: ground[3]: must lie on the course", "FirstBites"},
    {"food every millimetre",
     [](auto& c) { Level(c, [](json& l) { l["food"][0] = {{"from", 0}, {"to", 340}, {"every", 0.001}}; }); }, 0,
     "01-first-bites.json: food[0].every: must be 0 (a single item) or at least 0.5 m", "FirstBites"},
    {"food every nanometre", [](auto& c) { Level(c, [](json& l) { l["food"][0]["every"] = 1e-9; }); }, 0,
     "01-first-bites.json: food[0].every", "FirstBites"},
    {"1000 lanes",
     [](auto& c) {
         Level(c, [](json& l) {
             json lanes = json::array();
             for (int i = 0; i < 1000; ++i) lanes.push_back(i * 0.01);
             l["food"][0]["lanes"] = lanes;
         });
     },
     0, "01-first-bites.json: food[0].lanes: must hold at most 9 lanes", "FirstBites"},
    {"curve of two equal points", [](auto& c) { Level(c, [](json& l) { l["curves"][0]["points"] = {{0, 0, 0}, {0, 0, 0}}; }); },
     0, "01-first-bites.json: curves[0].points[1]: must differ from the point before", "FirstBites"},
    {"10 m curve, finish at 330", [](auto& c) { Level(c, [](json& l) { l["curves"][0]["points"] = {{0, 0, 0}, {0, 0, 10}}; }); },
     0, "01-first-bites.json: curves[0]: is 10 m long", "FirstBites"},
    {"ground only at the start",
     [](auto& c) { Level(c, [](json& l) { l["ground"] = json::array({{{"from", -6}, {"to", 2}}}); }); }, 0,
     "01-first-bites.json: ground: must reach the finish at 330 m", "FirstBites"},
    {"no food before the water", [](auto& c) { Level(c, [](json& l) { l["food"] = json::array(); }); }, 0,
     "01-first-bites.json: food: there is none before the first water", "FirstBites"},
    {"level of 2 MB", [](auto& c) { fs::resize_file(c / "levels" / "01-first-bites.json", 2'000'000); }, 0,
     "01-first-bites.json: holds 2000000 bytes, more than the 1048576 a content file may hold", "FirstBites"},
    {"a theme nobody made", [](auto& c) { Level(c, [](json& l) { l["theme"] = "lava"; }); }, 0,
     "01-first-bites.json: theme: there is no theme \"lava\" in themes.json", "FirstBites"},
    {"level not JSON", [](auto& c) { std::ofstream(c / "levels" / "01-first-bites.json") << "\x01\xff{"; }, 0,
     "01-first-bites.json: not valid JSON", "FirstBites"},

    // Words, colours and screens: refused before anything is built.
    {"a misspelt text key", [](auto& c) { std::ofstream(c / "strings" / "en.json") << R"({"finish.victroy": "Victory!"})"; },
     1, "en.json: finish.victroy: is not a key of the game's texts"},
    {"a colour out of range", [](auto& c) { std::ofstream(c / "palette.json") << R"({"panel": [0, 0, 2]})"; }, 1,
     "palette.json: panel: must be a list of three or four numbers from 0 to 1"},
    {"a screen element too large",
     [](auto& c) {
         json menu = ReadJson(c / "ui" / "menu.json");
         menu["elements"][1]["size"] = {1000, 9000};
         WriteJson(c / "ui" / "menu.json", menu);
     },
     1, "menu.json: Title.size[1]: must be a number from 0 to 8000 (it is 9000)"},
    {"the menu's screen gone", [](auto& c) { fs::remove(c / "ui" / "menu.json"); }, 1,
     "ui/menu.json: is missing (the game needs this screen)"},

    // No level left.
    {"every level broken",
     [](auto& c) {
         // The files stay in place and are valid JSON, so the folder can be read and each level
         // fails on its content; the next row covers a folder that is gone.
         for (auto& e : fs::directory_iterator(c / "levels")) std::ofstream(e.path()) << "{}";
     },
     1, "no level of"},
    {"no levels folder", [](auto& c) { fs::remove_all(c / "levels"); }, 1, "cannot be read"},
};

// GoogleTest finds this through the namespace of Case and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BrokenContentTest : public ::testing::TestWithParam<Case> {};

TEST_P(BrokenContentTest, EndsWithAMessageOrPlaysTheOtherLevels) {
    const Case& c = GetParam();
    TempFolder root("broken-content");
    const fs::path content = root.Path() / "content";
    fs::copy(SNACK_CONTENT_DIR, content, fs::copy_options::recursive);
    c.breakIt(content);

    auto r = RunProcess({SNACK_GAME, "--headless", "--races", "1", "--seed", "1", "--content-dir", content.string(),
                         "--data-dir", (root.Path() / "data").string()});
    ASSERT_FALSE(r.timedOut) << "hangs";
    ASSERT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.All().find(c.message), std::string::npos) << r.All();
    if (c.status == 0) {
        // The race ends: someone crosses the line, and the summary follows.
        EXPECT_NE(r.out.find("Race 1: Level 1"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("finished"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Save file:"), std::string::npos) << r.out;
        if (*c.notPlayed) {
            EXPECT_EQ(r.out.find(c.notPlayed), std::string::npos) << r.out;
        }
    } else {
        EXPECT_EQ(r.out.find("Race 1"), std::string::npos) << "refused content still raced";
        EXPECT_EQ(r.err.find("snacksprint: "), 0u) << r.err;
    }
}

// GoogleTest takes only letters, digits and underscores here, so "-5 racers" becomes "_5_racers".
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    // The cast matters because isalnum is undefined for negative char values.
    for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST(CommandLineTest, ArgumentsThatCannotBeUsedAreRefusedWithWhatIsExpected) {
    struct Arg {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Arg cases[] = {
        {{"--races", "1.5"}, 2, "--races: expects a whole number from 1 to 100000, not \"1.5\""},
        {{"--races", "0"}, 2, "--races: expects a whole number from 1 to 100000, not \"0\""},
        {{"--seed", "-1"}, 2, "--seed: expects a whole number from 0 to 4294967295"},
        {{"--data-dir", ""}, 2, "--data-dir: expects a folder, not an empty text"},
        {{"--print-levels", "3", "--content-dir", "/nonexistent"}, 1,
         "snacksprint: The level folder /nonexistent/levels cannot be read"},
        {{"--screenshots", "/proc/x"}, 2, "snacksprint: --screenshots /proc/x: cannot make the folder"},
        {{"--language", "xx"}, 2, "snacksprint: --language xx: there is no string table of that code (de, en, es, fr, it, pt-BR)"},
        {{"--language", "../en"}, 2, "snacksprint: --language ../en: there is no string table of that code"},
        // Refused before the race, with or without --quiet, never taken in silence.
        {{"--screenshot", "/nonexistent/dir/a.png"}, 2, "snacksprint: --screenshot /nonexistent/dir/a.png: its folder does not exist"},
        {{"--screenshot", "/tmp", "--quiet"}, 2, "snacksprint: --screenshot /tmp: is a folder, not a file"},
        {{"--screenshot", "/tmp/"}, 2, "snacksprint: --screenshot /tmp/: is a folder, not a file"},
    };
    TempFolder data("command-line");
    for (const Arg& a : cases) {
        std::vector<std::string> argv = {SNACK_GAME, "--headless", "--data-dir", data.Path().string()};
        argv.insert(argv.end(), a.args.begin(), a.args.end());
        auto r = RunProcess(argv);
        EXPECT_EQ(r.status, a.status) << a.args[0] << ": " << r.err;
        EXPECT_NE(r.err.find(a.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("Race 1"), std::string::npos) << a.args[0];
    }
}

// A headless run writes the save file and its log, and a picture only when asked for.
TEST(CommandLineTest, PicturesOnlyWhenAskedAndABadOneIsToldOnce) {
    TempFolder data("pictures");
    auto plain = RunProcess({SNACK_GAME, "--headless", "--seed", "1", "--data-dir", data.Path().string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (auto& e : fs::directory_iterator(data.Path())) EXPECT_NE(e.path().extension(), ".png") << e.path();

    // A folder that is there but takes no file: found only when the picture is written.
    auto bad = RunProcess({SNACK_GAME, "--headless", "--seed", "1", "--data-dir", data.Path().string(), "--screenshot",
                           "/proc/x.png"});
    ASSERT_EQ(bad.status, 0) << bad.err;
    std::size_t told = 0;
    const std::string said = bad.All();
    for (std::size_t at = said.find("No screenshot"); at != std::string::npos; at = said.find("No screenshot", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << said;
    EXPECT_EQ(bad.out.find("Screenshot:"), std::string::npos) << bad.out;
}

// --quiet hides the run's information, never what went wrong: the line naming a refused
// level's file and field is still there, and the results.
TEST(CommandLineTest, QuietStillTellsWhatWentWrong) {
    TempFolder root("quiet");
    const fs::path content = root.Path() / "content";
    fs::copy(SNACK_CONTENT_DIR, content, fs::copy_options::recursive);
    Level(content, [](json& l) { l["food"] = json::array(); });
    auto r = RunProcess({SNACK_GAME, "--headless", "--quiet", "--races", "1", "--seed", "1", "--content-dir",
                         content.string(), "--data-dir", (root.Path() / "data").string()});
    ASSERT_EQ(r.status, 0) << r.All();
    EXPECT_NE(r.All().find("01-first-bites.json: food: there is none before the first water"), std::string::npos)
        << r.All();
    EXPECT_NE(r.out.find("Race 1: Level 1"), std::string::npos) << r.out;
}

}  // namespace
