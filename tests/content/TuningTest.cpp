#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "content/Tuning.h"
#include "content/TuningTable.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "testing/ErrorOf.h"

using content::Tuning;
using content::TuningTable;
using content::TuningValue;
using testing_support::ErrorOf;

namespace {

TEST(TuningTest, ValuesOverrideTheTableDefaultsKeyByKey) {
    Tuning t = Tuning::Parse(R"({
        // comments document the file
        "CharacterMoveController": {"rotationSpeed": 12, "speedRange": [0.2, 0.4]},
        "AIsController": {"colors": [[1, 0, 0], [0, 1, 0, 0.5]], "count": 3.0}
    })", "tuning.json");
    EXPECT_FLOAT_EQ(t.Float("CharacterMoveController", "rotationSpeed"), 12);
    // This key is absent from the JSON although its section is present, so 15 comes from the
    // table: a section given in part keeps its other defaults.
    EXPECT_FLOAT_EQ(t.Float("CharacterMoveController", "maxVelocityMagnitude"), 15);
    // The table's built-in value wins over a caller's: the defaults live in one place.
    EXPECT_FLOAT_EQ(t.Float("FoodController", "delayReappear", 4), 1.5f);
    // With neither a file value nor a table entry, the caller's fallback of 3 is the last resort.
    EXPECT_FLOAT_EQ(t.Float("NoSuchSection", "x", 3), 3);
    EXPECT_EQ(t.Vec2("CharacterMoveController", "speedRange"), engine::Vec2(0.2f, 0.4f));
    EXPECT_EQ(t.Int("AIsController", "count"), 3) << "a whole number may be written 3.0";
    auto colors = t.Colors("AIsController", "colors");
    ASSERT_EQ(colors.size(), 2u);
    // The fourth number of a colour is its alpha; the first colour gives three numbers, which is
    // allowed too.
    EXPECT_FLOAT_EQ(colors[1].a, 0.5f);
    // A list in the file replaces the built-in one whole: two colours above, against the table's
    // six when nothing was parsed.
    EXPECT_EQ(Tuning().Colors("AIsController", "colors").size(), 6u);
    // Without a built-in value the reader's own default stands.
    EXPECT_EQ(t.Vec3("CameraScalerAdapter", "raceOffsetTall", {1, 2, 3}), engine::Vec3(1, 2, 3));
}

// Each bad value is refused when the file is read, with the file, the key, the rule and
// the value; nothing is left to fail later while the scene is built.
TEST(TuningTest, RefusalsNameTheFileTheKeyAndTheRule) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Rigidbody": {"mass": "heavy"}})",
         "tuning.json: Rigidbody.mass: must be a number from 0.1 to 100, not \"heavy\""},
        {R"({"Rigidbody": {"mass": 0}})", "tuning.json: Rigidbody.mass: must be a number from 0.1 to 100, not 0"},
        {R"({"Rigidbody": {"mass": -1}})", "tuning.json: Rigidbody.mass: must be a number from 0.1 to 100, not -1"},
        // Finite as a double, infinite as the float the body keeps.
        {R"({"Rigidbody": {"drag": 1e39}})", "tuning.json: Rigidbody.drag: must be a number from 0 to 20, not 1e+39"},
        {R"({"CharacterMoveController": {"speedRange": 0.4}})",
         "tuning.json: CharacterMoveController.speedRange: must be a list of two numbers from 0.05 to 5, the first not "
         "above the second, not 0.4"},
        {R"({"CharacterMoveController": {"speedRange": [0.5, 0.3]}})",
         "tuning.json: CharacterMoveController.speedRange: must be a list of two numbers from 0.05 to 5, the first not "
         "above the second, not [0.5,0.3]"},
        {R"({"CharacterMoveController": {"flySpeedUp": -0.2}})",
         "tuning.json: CharacterMoveController.flySpeedUp: must be a number from 0 to 5, not -0.2"},
        {R"({"CharacterEatController": {"sizeRange": [-5, 40]}})",
         "tuning.json: CharacterEatController.sizeRange: must be a list of two numbers from 0.2 to 5, the first not "
         "above the second, not [-5,40]"},
        {R"({"CharacterEatController": {"nbFoodMax": -3}})",
         "tuning.json: CharacterEatController.nbFoodMax: must be a number from 1 to 1000, not -3"},
        {R"({"AIsController": {"count": 5.5}})",
         "tuning.json: AIsController.count: must be a whole number from 0 to 24, not 5.5"},
        {R"({"AIsController": {"count": 3000000000}})",
         "tuning.json: AIsController.count: must be a whole number from 0 to 24, not 3000000000"},
        {R"({"AIsController": {"count": -5}})",
         "tuning.json: AIsController.count: must be a whole number from 0 to 24, not -5"},
        {R"({"AIsController": {"count": 100000}})",
         "tuning.json: AIsController.count: must be a whole number from 0 to 24, not 100000"},
        {R"({"AIsController": {"colors": []}})",
         "tuning.json: AIsController.colors: must be a list of 1 to 32 colours, each three or four numbers from 0 to 1, "
         "not []"},
        {R"({"AIsController": {"colors": [[1, 2, 0]]}})",
         "tuning.json: AIsController.colors: must be a list of 1 to 32 colours, each three or four numbers from 0 to 1, "
         "not [[1,2,0]]"},
        {R"({"Player": {"name": ""}})", "tuning.json: Player.name: must be a text of 1 to 24 characters, not \"\""},
        {R"({"Player": {"start": [0, 1]}})",
         "tuning.json: Player.start: must be a list of three numbers from -50 to 50, not [0,1]"},
        {R"({"LevelsController": {"doShuffle": 1}})",
         "tuning.json: LevelsController.doShuffle: must be true or false, not 1"},
        {R"({"Difficulty": {"computerPace": [[1, 0.8], [1, 0.9]]}})",
         "tuning.json: Difficulty.computerPace: must be a list of 1 to 32 points [level, value], the levels whole "
         "numbers rising from 1, the values from 0.1 to 3, not [[1,0.8],[1,0.9]]"},
        {R"({"Difficulty": {"computerPace": [[0, 1]]}})",
         "tuning.json: Difficulty.computerPace: must be a list of 1 to 32 points [level, value], the levels whole "
         "numbers rising from 1, the values from 0.1 to 3, not [[0,1]]"},
        {R"({"Difficulty": {"computerPace": [[2.5, 1]]}})",
         "tuning.json: Difficulty.computerPace: must be a list of 1 to 32 points [level, value], the levels whole "
         "numbers rising from 1, the values from 0.1 to 3, not [[2.5,1]]"},
        {R"({"Difficulty": {"sideFallAhead": [[1, 10], [9, -1]]}})",
         "tuning.json: Difficulty.sideFallAhead: must be a list of 1 to 32 points [level, value], the levels whole "
         "numbers rising from 1, the values from 0 to 80, not [[1,10],[9,-1]]"},
        {R"({"Difficulty": {"sideFallAhead": []}})",
         "tuning.json: Difficulty.sideFallAhead: must be a list of 1 to 32 points [level, value], the levels whole "
         "numbers rising from 1, the values from 0 to 80, not []"},
        {R"({"Difficulty": {"sideFallAhead": [[1, 2, 3]]}})",
         "tuning.json: Difficulty.sideFallAhead: must be a list of 1 to 32 points [level, value], the levels whole "
         "numbers rising from 1, the values from 0 to 80, not [[1,2,3]]"},
        {R"({"Level": 3})", "tuning.json: Level: must be an object of values"},
        {"[1, 2]", "tuning.json: must be a JSON object of sections"},
        {"{ nope", "tuning.json: not valid JSON"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { Tuning::Parse(c.json, "tuning.json"); }), c.message) << c.json;
}

TEST(TuningTest, EveryBadValueIsToldAtOnceAndUnknownKeysAreIgnoredWithAWarning) {
    // Must be alive before the second Parse below, whose warning is looked for in it.
    engine::LogCapture logs;
    // Both faults arrive in one error, a line each, in key order: drag comes before mass although
    // the text gives mass first.
    EXPECT_EQ(ErrorOf([] { Tuning::Parse(R"({"Rigidbody": {"mass": 0, "drag": -1}})", "t.json"); }),
              "t.json: Rigidbody.drag: must be a number from 0 to 20, not -1\n"
              "t.json: Rigidbody.mass: must be a number from 0.1 to 100, not 0");

    Tuning t = Tuning::Parse(R"({"Rigidbody": {"mas": 3}, "Extra": {"x": 1}})", "t.json");
    EXPECT_EQ(t.Ignored(), (std::vector<std::string>{"Extra.x", "Rigidbody.mas"}));
    EXPECT_TRUE(logs.Contains("t.json: Rigidbody.mas: not a value the game reads; ignored"));
    // The misspelt "mas" set nothing, so mass keeps its built-in 1 and not 3.
    EXPECT_FLOAT_EQ(t.Float("Rigidbody", "mass"), 1);
}

TEST(TuningTest, TheBuiltInValuesKeepTheirRulesAndTheShippedFileReadsCleanly) {
    for (const TuningValue& v : TuningTable::All()) {
        // Compares addresses, not contents: when two entries share a section and key, Find can
        // return only one of them, and the other fails here.
        EXPECT_EQ(TuningTable::Find(v.section, v.key), &v) << v.Name() << " is listed twice";
        if (!v.defaultJson) continue;  // worked out by the code
        // Wraps the default as {"Section": {"key": default}}. The default is pasted in as raw
        // JSON, so a text value has to carry its own quotes in the table.
        std::string json = std::string(R"({")") + v.section + R"(": {")" + v.key + R"(": )" + v.defaultJson + "}}";
        EXPECT_EQ(ErrorOf([&] { Tuning::Parse(json, "t.json"); }), "(no error)") << v.Name();
    }
    Tuning shipped = Tuning::Read(std::string(SNACK_CONTENT_DIR) + "/tuning.json");
    // Read would throw on a bad value; an empty list adds that each key in the shipped file is one
    // the table knows.
    EXPECT_TRUE(shipped.Ignored().empty());
}

// docs/tuning.md has one row per value of the table, "| Section.key | default | rule | ... |",
// with the same default and rule.
TEST(TuningTest, TheDocumentationMatchesTheTable) {
    std::ifstream in(std::string(SNACK_CONTENT_DIR) + "/../docs/tuning.md");
    ASSERT_TRUE(in) << "docs/tuning.md not found";
    std::map<std::string, std::pair<std::string, std::string>> documented;
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 is a prefix test: it keeps only lines that begin with a table bar
        // and a space.
        if (line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar keeps the first cell from being empty: "| A.b | 3 | rule |"
        // splits into A.b, 3 and rule once trimmed. A bar inside a cell would split that cell in
        // two.
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) {
            auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
            // A cell of spaces alone has no first character to find, and npos must not reach
            // substr.
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        // Passes over the heading row, the dashed row under it and other tables, whose first cell
        // has no dot.
        if (cells.size() < 3 || cells[0] == "Section.key" || cells[0].find('.') == std::string::npos) continue;
        documented[cells[0]] = {cells[1], cells[2]};
    }
    std::string expected;
    for (const TuningValue& v : TuningTable::All()) {
        auto row = documented.find(v.Name());
        if (row == documented.end() || row->second != std::make_pair(v.DefaultText(), v.Rule()))
            expected += "| " + v.Name() + " | " + v.DefaultText() + " | " + v.Rule() + " |\n";
        // Erased even when the row's text differs, so a wrong row is reported once, as a row to
        // write, and what stays in the map has no table entry.
        if (row != documented.end()) documented.erase(row);
    }
    // On failure the difference printed is the missing or outdated rows, with the name, default
    // and rule ready to copy; further columns have to be kept by hand.
    EXPECT_EQ(expected, "") << "rows of docs/tuning.md to write";
    for (auto& [name, cells] : documented) ADD_FAILURE() << "docs/tuning.md documents " << name << ", not in the table";
}

}  // namespace
