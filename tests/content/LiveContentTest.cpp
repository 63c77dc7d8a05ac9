// A content folder changed while the game runs: what shows at once, what waits for the menu,
// and a folder that no longer loads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Content.h"
#include "content/ContentWatcher.h"
#include "content/LiveContent.h"
#include "content/RaceRunner.h"
#include "content/scenes/RaceAssets.h"
#include "content/scenes/RaceScene.h"
#include "content/scenes/ShopScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"
#include "testing/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rewrites a file with `from` replaced by `to`, and moves its time of change on, as an editor's
// save would, however close to the last it comes.
void Edit(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << p;
    text.replace(at, from.size(), to);
    const auto before = fs::last_write_time(p);
    std::ofstream(p, std::ios::trunc) << text;
    fs::last_write_time(p, before + std::chrono::seconds(2));
}

// A copy of the shipped content with its first two levels, in a folder of this test's own.
class LiveContentTest : public ::testing::Test {
protected:
    LiveContentTest() : dir_(fs::temp_directory_path() / ("snack-content-live-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        const fs::path shipped = content::ContentDirectory();
        fs::create_directories(dir_ / "levels");
        for (const char* f : {"tuning.json", "palette.json", "themes.json", "names.txt"})
            fs::copy_file(shipped / f, dir_ / f);
        for (const char* f : {"01-first-bites.json", "02-snack-bay.json"})
            fs::copy_file(shipped / "levels" / f, dir_ / "levels" / f);
        fs::copy(shipped / "ui", dir_ / "ui", fs::copy_options::recursive);
        fs::copy(shipped / "strings", dir_ / "strings", fs::copy_options::recursive);
        if (fs::exists(shipped / "looks.json")) fs::copy_file(shipped / "looks.json", dir_ / "looks.json");
    }
    ~LiveContentTest() override { fs::remove_all(dir_); }

    engine::Text& TextNamed(const char* name) {
        engine::SceneObject* o = world.ActiveScene().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<engine::Text>();
    }
    // Frames until the race is under way.
    void StartRace(content::RaceRunner& runner) {
        const auto& a = content::RaceScene::Assets(world);
        for (int i = 0; i < 2000 && !a.state->Is(game::GlobalStateType::IN_GAME); ++i) runner.Frame();
        ASSERT_TRUE(a.state->Is(game::GlobalStateType::IN_GAME));
    }

    fs::path dir_;
    testing_support::TempDataFolder data_{"live", 3};
    engine::World world;
};

TEST_F(LiveContentTest, ScreensWordsAndColoursChangeAtOnceInTheMiddleOfARace) {
    content::RaceRunner runner{world, content::RaceContent::Load(dir_.string())};
    content::LiveContent live{world, dir_.string(), "en", 0};
    StartRace(runner);
    engine::SceneObject* player = content::RaceScene::Refs(world).player.Get();
    const float before = TextNamed("RankLabel").fontSize;

    Edit(dir_ / "ui" / "race.json", "\"name\": \"RankLabel\", \"parent\": \"RacePanel\", \"kind\": \"text\", \"fontSize\": 104",
         "\"name\": \"RankLabel\", \"parent\": \"RacePanel\", \"kind\": \"text\", \"fontSize\": 130");
    Edit(dir_ / "strings" / "en.json", "\"menu.tapToPlay\": \"Tap to play\"", "\"menu.tapToPlay\": \"Touch to race\"");
    live.Update(content::LiveContent::kPollSeconds, false);

    EXPECT_EQ(before, 104);
    EXPECT_EQ(TextNamed("RankLabel").fontSize, 130);
    EXPECT_EQ(TextNamed("TapToPlay").text, "Touch to race");
    EXPECT_NE(live.Notice().find("ui/race.json"), std::string::npos) << live.Notice();
    EXPECT_TRUE(content::RaceScene::Assets(world).state->Is(game::GlobalStateType::IN_GAME)) << "the race goes on";
    EXPECT_EQ(content::RaceScene::Refs(world).player.Get(), player) << "nothing was built again mid-race";

    const content::RaceResult r = runner.PlayOne();
    EXPECT_TRUE(r.playerFinished) << "the race in progress ends as it would have";
    EXPECT_EQ(r.levelAfter, 1);
}

TEST_F(LiveContentTest, NewTuningAndNewElementsWaitForTheMenuThenTheSceneIsBuiltAgain) {
    content::RaceRunner runner{world, content::RaceContent::Load(dir_.string())};
    content::LiveContent live{world, dir_.string(), "en", 0};
    int rebuilt = 0;
    live.onRebuilt = [&] { ++rebuilt; };
    StartRace(runner);
    ASSERT_EQ(content::RaceScene::Refs(world).computers.size(), 5u);

    Edit(dir_ / "tuning.json", "\"count\": 5", "\"count\": 3");
    Edit(dir_ / "ui" / "menu.json", "\"elements\": [",
         "\"elements\": [\n    {\"name\": \"Banner\", \"kind\": \"text\", \"text\": \"menu.tapToPlay\", \"fontSize\": 40, "
         "\"size\": [400, 100]},");
    live.Update(content::LiveContent::kPollSeconds, false);
    EXPECT_TRUE(live.Waiting());
    EXPECT_NE(live.Notice().find("show from the menu"), std::string::npos) << live.Notice();
    EXPECT_EQ(content::RaceScene::Refs(world).computers.size(), 5u) << "the race in progress keeps its field";
    EXPECT_EQ(world.ActiveScene().Find("Banner"), nullptr);

    const content::RaceResult r = runner.PlayOne();  // to the next level's menu
    ASSERT_TRUE(r.playerFinished);
    live.Update(0.016f, false);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(live.Waiting());
    EXPECT_EQ(content::RaceScene::Refs(world).computers.size(), 3u) << "the next race has the new field";
    EXPECT_NE(world.ActiveScene().Find("Banner"), nullptr);
    EXPECT_EQ(content::RaceScene::Assets(world).currentLevel->Value(), 1) << "the level reached is kept";

    const content::RaceResult next = runner.PlayOne();
    EXPECT_TRUE(next.playerFinished) << "the rebuilt scene races";
    EXPECT_EQ(next.standings.size(), 4u);
}

TEST_F(LiveContentTest, AFolderThatNoLongerLoadsIsReportedAndTheLastGoodContentStays) {
    content::RaceRunner runner{world, content::RaceContent::Load(dir_.string())};
    content::LiveContent live{world, dir_.string(), "en", 0};
    runner.Frame();
    const std::string tapToPlay = TextNamed("TapToPlay").text;

    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* named;  // what the notice must name
    };
    const Case cases[] = {
        {"palette.json", "{", "{ this is not json", "palette.json"},
        {"ui/menu.json", "\"kind\": \"text\"", "\"kind\": \"scroll\"", "menu.json"},
        {"strings/en.json", "\"menu.tapToPlay\"", "\"menu.tapToPlayy\"", "en.json"},
        {"tuning.json", "\"count\": 5", "\"count\": \"five\"", "tuning.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string good = Read(dir_ / c.file);
        Edit(dir_ / c.file, c.from, c.to);
        live.Update(content::LiveContent::kPollSeconds, false);
        EXPECT_NE(live.Notice().find("Content not reloaded"), std::string::npos) << live.Notice();
        EXPECT_NE(live.Notice().find(c.named), std::string::npos) << live.Notice();
        EXPECT_FALSE(live.Waiting());
        engine::Text& notice = TextNamed("ContentNotice");
        EXPECT_TRUE(notice.Owner().ActiveInHierarchy()) << "the refusal shows on screen";
        EXPECT_EQ(TextNamed("TapToPlay").text, tapToPlay);
        Edit(dir_ / c.file, c.to, c.from);  // mended: the next poll loads it again
        live.Update(content::LiveContent::kPollSeconds, false);
        EXPECT_NE(live.Notice().find("Content reloaded"), std::string::npos) << live.Notice();
    }
    // The game plays on with what it has.
    live.Update(0.016f, false);
    EXPECT_TRUE(runner.PlayOne().playerFinished);
}

TEST_F(LiveContentTest, F5ReadsTheFolderWithoutAChangeAndRebuildsAtTheMenu) {
    content::RaceRunner runner{world, content::RaceContent::Load(dir_.string())};
    content::LiveContent live{world, dir_.string(), "en", 0};
    int rebuilt = 0;
    live.onRebuilt = [&] { ++rebuilt; };
    runner.Frame();
    live.Update(0.016f, true);
    EXPECT_NE(live.Notice().find("F5"), std::string::npos) << live.Notice();
    EXPECT_EQ(rebuilt, 1) << "at the menu the scene is built again at once";
    EXPECT_TRUE(runner.PlayOne().playerFinished);
}

TEST_F(LiveContentTest, TheShopIsNotClosedUnderTheFingerTheSceneWaitsUntilItIs) {
    content::RaceRunner runner{world, content::RaceContent::Load(dir_.string())};
    content::LiveContent live{world, dir_.string(), "en", 0};
    int rebuilt = 0;
    live.onRebuilt = [&] { ++rebuilt; };
    runner.Frame();
    content::ShopScreen* shop = content::RaceScene::Refs(world).shop.Get();
    ASSERT_NE(shop, nullptr);
    shop->Open();
    ASSERT_TRUE(shop->IsOpen());
    live.Update(0.016f, true);
    EXPECT_EQ(rebuilt, 0);
    EXPECT_TRUE(live.Waiting());
    EXPECT_TRUE(shop->IsOpen());
    shop->Close();
    live.Update(0.016f, false);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(live.Waiting());
}

TEST(ContentWatcherTest, ReportsFilesAddedChangedAndRemovedButNotEditorsTemporariesCodeNorDeeperFolders) {
    const fs::path dir = fs::temp_directory_path() / ("snack-watch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "ui");
    std::ofstream(dir / "tuning.json") << "{}";
    std::ofstream(dir / "ui" / "menu.json") << "{}";
    content::ContentWatcher watcher{dir.string()};
    EXPECT_TRUE(watcher.Poll().empty());

    Edit(dir / "tuning.json", "{}", "{ }");
    std::ofstream(dir / "ui" / "pause.json") << "{}";
    std::ofstream(dir / "ui" / ".menu.json.swp") << "x";
    std::ofstream(dir / "ui" / "menu.json~") << "x";
    std::ofstream(dir / "ScreenFile.cpp") << "x";  // code beside the content
    fs::create_directories(dir / "ui" / "old");
    std::ofstream(dir / "ui" / "old" / "menu.json") << "{}";  // deeper than content goes
    fs::remove(dir / "ui" / "menu.json");
    EXPECT_EQ(watcher.Poll(), (std::vector<std::string>{"tuning.json", "ui/menu.json", "ui/pause.json"}));
    EXPECT_TRUE(watcher.Poll().empty());

    fs::remove_all(dir);  // a folder that went away: its files are gone
    EXPECT_EQ(watcher.Poll(), (std::vector<std::string>{"tuning.json", "ui/pause.json"}));
}

}  // namespace
