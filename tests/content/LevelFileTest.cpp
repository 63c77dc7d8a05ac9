#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/LevelFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "testing/ErrorOf.h"

using namespace content;

namespace {

// The refusal tests look up pieces of this text by their exact spelling and expect numbers that
// follow from it, so changing even a space here can break them. The water lies between the two
// runs of ground, from 40 to 50 m, and the food comes before it.
const char* kGood = R"({
  "name": "Meadow",
  "curves": [ {"points": [[0,0,0],[0,0,50],[10,0,100]]} ],
  "ground": [ {"from": 0, "to": 40}, {"from": 50, "to": 100, "width": 8} ],
  "food": [ {"from": 5, "to": 30, "every": 5, "lanes": [-2, 2]} ],
  "coins": [ {"from": 12} ],
  "checkpoints": [30, 60],
  "finish": 95
})";

TEST(LevelFileTest, ReadsEveryField) {
    LevelData l = LevelFile::Parse(kGood, "meadow.json");
    EXPECT_EQ(l.name, "Meadow");
    // The text leaves this field out, so false is what an absent field reads as.
    EXPECT_FALSE(l.first);
    ASSERT_EQ(l.curves.size(), 1u);
    EXPECT_EQ(l.curves[0].size(), 3u);
    ASSERT_EQ(l.ground.size(), 2u);
    EXPECT_FLOAT_EQ(l.ground[0].width, 10);  // default
    EXPECT_FLOAT_EQ(l.ground[1].width, 8);
    ASSERT_EQ(l.food.size(), 1u);
    EXPECT_EQ(l.food[0].lanes, (std::vector<float>{-2, 2}));
    ASSERT_EQ(l.coins.size(), 1u);
    EXPECT_FLOAT_EQ(l.coins[0].to, 12) << "a single item ends where it starts";
    EXPECT_EQ(l.checkpoints, (std::vector<float>{30, 60}));
    EXPECT_FLOAT_EQ(l.finish, 95);
}

TEST(LevelFileTest, RefusalsNameTheFileAndTheField) {
    struct Case {
        std::string from, to, message;
    };
    const Case cases[] = {
        {R"("name": "Meadow")", R"("name": 3)", "meadow.json: name: must be a non-empty text"},
        {R"("name": "Meadow")", R"("name": "Meadow", "first": 1)", "meadow.json: first: must be true or false"},
        {R"({"from": 50, "to": 100, "width": 8})", R"({"from": 50, "to": "far"})",
         "meadow.json: ground[1].to: must be a number"},
        {R"({"from": 50, "to": 100, "width": 8})", R"({"from": 50, "to": 40})", "meadow.json: ground[1].to: must be after from"},
        {"[10,0,100]", "[10,0]", "meadow.json: curves[0].points[2]: must be a list of three numbers [x, y, z]"},
        {"[30, 60]", "[30, 20]", "meadow.json: checkpoints[1]: must lie further along the course than the one before"},
        {R"("finish": 95)", R"("finish": 50)", "meadow.json: finish: must lie further along the course than every checkpoint"},
        {R"("lanes": [-2, 2])", R"("lanes": [])", "meadow.json: food[0].lanes: must be a non-empty list of numbers"},
        {R"("name": "Meadow")", R"("name": "Meadow", "difficulty": 1.5)", "meadow.json: difficulty: must be from 0 to 1"},
        {R"("name": "Meadow")", R"("name": "Meadow", "difficulty": "hard")", "meadow.json: difficulty: must be a number"},
    };
    for (const Case& c : cases) {
        std::string text = kGood;
        auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        try {
            LevelFile::Parse(text, "meadow.json");
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const engine::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_THROW(LevelFile::Parse("{ not json", "x.json"), engine::Error);
}

TEST(LevelFileTest, AFolderSkipsRefusedFilesAndKeepsTheOthers) {
    auto dir = std::filesystem::temp_directory_path() / "snack-levels-test";
    // Files left behind by a run that stopped early would otherwise be read along with the ones
    // written below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary that dies at the end of the statement, so the file is flushed and
    // closed before ReadFolder opens it.
    std::ofstream(dir / "a.json") << kGood;
    std::ofstream(dir / "b.json") << "{}";
    std::ofstream(dir / "notes.txt") << "not a level";
    engine::LogCapture log;
    // Ground must lie higher than the water level plus 1. With water at -4 the limit is -3 and the
    // ground at height 0 passes; with water at 0, as further down, the limit is 1 and the same
    // file is refused.
    auto levels = LevelFile::ReadFolder(dir.string(), -4);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].file, "a.json");
    EXPECT_TRUE(log.Contains("b.json: name: is missing"));

    // The water of the tuning decides too: at 0 the ground (height 0) is under it.
    log.Clear();
    EXPECT_TRUE(LevelFile::ReadFolder(dir.string(), 0).empty());
    EXPECT_TRUE(log.Contains("a.json: ground[0]: at 0 m the ground (height 0) is not above the water "
                             "(Level.waterLevel 0 + 1)"));
    // Removing the folder both clears up and gives the last call a path that does not exist.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(testing_support::ErrorOf([&] { LevelFile::ReadFolder(dir.string(), -4); }),
              "The level folder " + dir.string() + " cannot be read: No such file or directory");
}

// Levels that read well but could not be raced, or would stall the game while it builds
// them, are refused with the field and the rule.
TEST(LevelFileTest, CoursesThatCannotBeRacedAreRefused) {
    struct Case {
        std::string from, to, message;
    };
    std::string manyRuns = R"({"from": 0, "to": 40})";
    for (int i = 0; i < 30; ++i) manyRuns += R"(, {"from": -20, "to": 120})";
    const Case cases[] = {
        {R"({"from": 0, "to": 40})", manyRuns,
         "meadow.json: ground: the runs of ground are 4290 m long together; at most 4000 m"},
        {"[[0,0,0],[0,0,50],[10,0,100]]", "[[0,0,0],[0,0,0]]", "meadow.json: curves[0].points[1]: must differ from the point before"},
        {"[[0,0,0],[0,0,50],[10,0,100]]", "[[0,0,0],[0,0,10]]",
         "meadow.json: curves[0]: is 10 m long; the course must be 20 to 2000 m long"},
        {"[10,0,100]", "[10,0,100000]", "meadow.json: curves[0].points[2]: must lie within 10000 m of the origin"},
        {R"("finish": 95)", R"("finish": 330)", "meadow.json: finish: must lie on the course, at most 101.055 m"},
        {R"({"from": 50, "to": 100, "width": 8})", R"({"from": 50, "to": 450000})",
         "meadow.json: ground[1]: must lie on the course, from -20 to 121.055 m"},
        {R"({"from": 0, "to": 40}, {"from": 50, "to": 100, "width": 8})", R"({"from": -6, "to": 2})",
         "meadow.json: ground: must reach the finish at 95 m; it ends at 2 m"},
        {R"({"from": 0, "to": 40})", R"({"from": 5, "to": 40})", "meadow.json: ground: must hold the start: no ground at 0 m"},
        {R"({"from": 0, "to": 40})", R"({"from": 0, "to": 10})",
         "meadow.json: ground: the water from 10 to 50 m is wider than the 30 m racers can fly over"},
        {R"("width": 8)", R"("width": 1000)", "meadow.json: ground[1].width: must be from 4 to 100 m"},
        {R"("width": 8)", R"("width": 2)", "meadow.json: ground[1].width: must be from 4 to 100 m"},
        {"[[0,0,0],[0,0,50],[10,0,100]]", "[[0,0,0],[0,0,30],[8,0,38],[0,0,46],[8,0,54],[0,0,62],[0,0,110]]",
         "meadow.json: curves[0]: the bend at 65 m has a radius of 3.24296 m; a racer at full speed cannot turn tighter than 12 m"},
        {R"("every": 5)", R"("every": 0.001)", "meadow.json: food[0].every: must be 0 (a single item) or at least 0.5 m"},
        {R"("every": 5)", R"("every": 1e-9)", "meadow.json: food[0].every: must be 0 (a single item) or at least 0.5 m"},
        {R"("lanes": [-2, 2])", R"("lanes": [-2, 2, -1, 1, 0, 3, -3, 4, -4, 5])",
         "meadow.json: food[0].lanes: must hold at most 9 lanes"},
        {R"("lanes": [-2, 2])", R"("lanes": [-2, 200])", "meadow.json: food[0].lanes[1]: must be within 50 m of the course"},
        {R"({"from": 5, "to": 30, "every": 5, "lanes": [-2, 2]})", R"({"from": 45, "to": 60})",
         "meadow.json: food: there is none before the first water at 40 m, so no racer can fly over it"},
        {R"({"from": 12})", R"({"from": 12, "to": 100, "every": 0.5, "lanes": [0, 1, 2, 3, 4, 5, 6, 7, 8]}, )"
                            R"({"from": 12, "to": 100, "every": 0.5, "lanes": [0, 1, 2, 3, 4, 5, 6, 7, 8]}, )"
                            R"({"from": 12, "to": 100, "every": 0.5, "lanes": [0, 1, 2, 3, 4, 5, 6, 7, 8]}, )"
                            R"({"from": 12, "to": 100, "every": 0.5, "lanes": [0, 1, 2, 3, 4, 5, 6, 7, 8]})",
         "meadow.json: food: the food and coins make 6384 items; a level holds at most 5000"},
        {R"({"from": 12})", R"({"from": 12, "height": -1})", "meadow.json: coins[0].height: must be from 0 to 20 m"},
        {R"("finish": 95)", R"("finish": 95, "grass": [0.5, 2, 0])",
         "meadow.json: grass: must be a list of three or four numbers from 0 to 1"},
    };
    for (const Case& c : cases) {
        std::string text = kGood;
        auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        EXPECT_EQ(testing_support::ErrorOf([&] { LevelFile::Parse(text, "meadow.json"); }), c.message) << c.to;
    }
}

TEST(LevelFileTest, EveryShippedLevelCanBeRaced) {
    // ReadFolder leaves a refused level out instead of throwing, so a bad file shows only as fewer
    // levels than there are .json files.
    auto levels = LevelFile::ReadFolder(std::string(SNACK_CONTENT_DIR) + "/levels", -4);
    std::size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::string(SNACK_CONTENT_DIR) + "/levels"))
        files += entry.path().extension() == ".json";
    EXPECT_EQ(levels.size(), files);
}

}  // namespace

// A platform is optional; one that is read keeps its fields and the defaults for the rest, and
// one that could not carry racers over the water is refused with the field and the rule.
TEST(LevelFileTest, PlatformsAreReadAndChecked) {
    const std::string good = R"("finish": 95, "platforms": [ {"from": 42, "to": 48, "speed": 2} ])";
    std::string text = kGood;
    text.replace(text.find(R"("finish": 95)"), 12, good);
    EXPECT_TRUE(LevelFile::Parse(kGood, "meadow.json").platforms.empty());
    const LevelData l = LevelFile::Parse(text, "meadow.json");
    ASSERT_EQ(l.platforms.size(), 1u);
    EXPECT_FLOAT_EQ(l.platforms[0].from, 42);
    EXPECT_FLOAT_EQ(l.platforms[0].to, 48);
    EXPECT_FLOAT_EQ(l.platforms[0].speed, 2);
    EXPECT_FLOAT_EQ(l.platforms[0].length, Platform{}.length);
    EXPECT_FLOAT_EQ(l.platforms[0].wait, Platform{}.wait);

    struct Case {
        std::string to, message;
    };
    const Case cases[] = {
        {R"("platforms": {"from": 42})", "meadow.json: platforms: must be a list"},
        {R"("platforms": [3])", "meadow.json: platforms[0]: must be an object"},
        {R"("platforms": [{"from": 42}])", "meadow.json: platforms[0].to: is missing"},
        {R"("platforms": [{"from": 48, "to": 42}])", "meadow.json: platforms[0].to: must be after from"},
        {R"("platforms": [{"from": 42, "to": 480}])", "meadow.json: platforms[0]: must lie on the course, from 0 to 101.055 m"},
        {R"("platforms": [{"from": 10, "to": 55}])", "meadow.json: platforms[0].to: the platform runs 45 m; at most 40 m"},
        {R"("platforms": [{"from": 42, "to": 48, "length": 1}])", "meadow.json: platforms[0].length: must be from 3 to 20 m"},
        {R"("platforms": [{"from": 42, "to": 48, "width": 2}])", "meadow.json: platforms[0].width: must be from 4 to 100 m"},
        {R"("platforms": [{"from": 42, "to": 48, "speed": 0}])", "meadow.json: platforms[0].speed: must be from 0.5 to 6 m/s"},
        {R"("platforms": [{"from": 42, "to": 48, "wait": -1}])", "meadow.json: platforms[0].wait: must be from 0 to 10 s"},
        {R"("platforms": [{"from": 10, "to": 30}])",
         "meadow.json: platforms[0]: must move over water; from 7.5 to 32.5 m there is only ground"},
    };
    for (const Case& c : cases) {
        std::string bad = kGood;
        bad.replace(bad.find(R"("finish": 95)"), 12, R"("finish": 95, )" + c.to);
        EXPECT_EQ(testing_support::ErrorOf([&] { LevelFile::Parse(bad, "meadow.json"); }), c.message) << c.to;
    }
}
