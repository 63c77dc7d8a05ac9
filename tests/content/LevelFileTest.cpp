#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/LevelFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

using namespace content;

namespace {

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
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.json") << kGood;
    std::ofstream(dir / "b.json") << "{}";
    std::ofstream(dir / "notes.txt") << "not a level";
    engine::LogCapture log;
    auto levels = LevelFile::ReadFolder(dir.string());
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].file, "a.json");
    EXPECT_TRUE(log.Contains("b.json: name: is missing"));
    std::filesystem::remove_all(dir);
}

}  // namespace
