#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FilePublisherAnalytics.h"
#include "engine/services/MemoryStorage.h"
#include "engine/services/Storage.h"

using namespace engine;

namespace {

TEST(FilePublisherAnalyticsTest, EachCallAppendsOneJsonLine) {
    MemoryStorage storage("/data");
    FilePublisherAnalytics analytics(&storage);
    analytics.LevelStarted("12");
    analytics.LevelFinished(true, 0);
    analytics.LevelFinished(false, 3, {{"mode", "race \"A\""}});
    // The comparison fixes the key order: keys stand alphabetically, whatever the order of the
    // arguments, and empty properties are still written as {}. The quotes inside the mode value
    // must come out escaped.
    EXPECT_EQ(storage.ReadAllText("/data/analytics.log"),
              "{\"event\":\"level_started\",\"level\":\"12\"}\n"
              "{\"event\":\"level_finished\",\"properties\":{},\"score\":0,\"success\":true}\n"
              "{\"event\":\"level_finished\",\"properties\":{\"mode\":\"race \\\"A\\\"\"},\"score\":3,"
              "\"success\":false}\n");
}

TEST(FilePublisherAnalyticsTest, LinesGoToTheCurrentStorageAndCreateTheFolder) {
    MemoryStorage storage("/fresh/folder");
    Storage::SetCurrent(&storage);
    FilePublisherAnalytics().LevelStarted("-3");
    // The current storage is a plain pointer to a local object here, so it is taken back before
    // that object goes away.
    Storage::SetCurrent(nullptr);
    EXPECT_EQ(storage.ReadAllText("/fresh/folder/analytics.log"), "{\"event\":\"level_started\",\"level\":\"-3\"}\n");
}

TEST(FilePublisherAnalyticsTest, ARealFileKeepsTheLinesOfEarlierRuns) {
    const auto folder = std::filesystem::temp_directory_path() / "snack_analytics_test";
    // The log is only ever added to, so lines left by an interrupted run would spoil the exact
    // comparison.
    std::filesystem::remove_all(folder);
    Storage disk;
    disk.SetPersistentDataPath(folder.string());
    FilePublisherAnalytics(&disk).LevelStarted("1");
    FilePublisherAnalytics(&disk).LevelStarted("2");  // a later run
    EXPECT_EQ(disk.ReadAllText((folder / "analytics.log").string()),
              "{\"event\":\"level_started\",\"level\":\"1\"}\n{\"event\":\"level_started\",\"level\":\"2\"}\n");
    std::filesystem::remove_all(folder);
}

// A disk that refuses every write.
struct FullDisk final : IStorage {
    std::string PersistentDataPath() const override { return "/full"; }
    std::string ReadAllText(const std::string&) const override { return {}; }
    // The test looks for this text in the log, so the publisher has to pass on the exception's own
    // message.
    void WriteAllText(const std::string&, std::string_view) override { throw std::runtime_error("disk full"); }
    void WriteAllTextAtomic(const std::string&, std::string_view) override {}
    bool Exists(const std::string&) const override { return false; }
    void Delete(const std::string&) override {}
    void CreateDirectory(const std::string&) override {}
};

TEST(FilePublisherAnalyticsTest, AFailedWriteCostsTheLineButNotTheGame) {
    FullDisk disk;
    LogCapture log;
    EXPECT_NO_THROW(FilePublisherAnalytics(&disk).LevelFinished(true, 0));
    EXPECT_TRUE(log.Contains("disk full"));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The log stays under its cap: at the cap it becomes the older file and a new one starts,
// and the two together end with every line since the older one began, each one whole.
TEST(FilePublisherAnalyticsTest, TheLogStaysUnderItsCapKeepingOneOlderFile) {
    MemoryStorage storage("/data");
    FilePublisherAnalytics analytics(&storage);
    constexpr int kLines = 5000;  // about 200 KiB of lines
    for (int i = 0; i < kLines; ++i) analytics.LevelStarted(std::to_string(i));

    const std::string log = storage.ReadAllText("/data/analytics.log");
    const std::string older = storage.ReadAllText("/data/analytics.log.old");
    EXPECT_LE(log.size(), FilePublisherAnalytics::kLargestFile);
    EXPECT_LE(older.size(), FilePublisherAnalytics::kLargestFile);
    EXPECT_GT(older.size(), FilePublisherAnalytics::kLargestFile - 100);
    std::vector<std::string> lines = Lines(older);
    for (const std::string& l : Lines(log)) lines.push_back(l);
    const int first = kLines - static_cast<int>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], "{\"event\":\"level_started\",\"level\":\"" + std::to_string(first + i) + "\"}") << i;
}

// A nearly full disk drops the line, never the room the save needs, and says so once.
TEST(FilePublisherAnalyticsTest, ANearlyFullDiskDropsTheLineAndLeavesTheSaveItsRoom) {
    MemoryStorage storage("/data");
    storage.CreateDirectory("/data");
    storage.SetCapacity(FilePublisherAnalytics::kRoomKeptFree + 500);
    LogCapture log;
    FilePublisherAnalytics analytics(&storage);
    for (int i = 0; i < 100; ++i) analytics.LevelStarted(std::to_string(i));
    EXPECT_GE(storage.FreeSpace("/data"), FilePublisherAnalytics::kRoomKeptFree);
    EXPECT_GT(storage.FileSize("/data/analytics.log"), 0u);
    EXPECT_EQ(log.Texts("warning").size(), 1u);
}

// On disk the log is added to in place, and whatever stands in its place that is not a
// file of its own (a link out of the folder, a pipe) costs the line, not the game.
TEST(FilePublisherAnalyticsTest, OnDiskTheLogIsAppendedAndNothingElseIsWrittenThrough) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "snack-analytics-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern, folder = root / "data", log = folder / "analytics.log";
    fs::create_directories(folder);
    Storage disk;
    disk.SetPersistentDataPath(folder.string());
    FilePublisherAnalytics analytics(&disk);

    analytics.LevelStarted("1");
    struct stat before {};
    ::stat(log.c_str(), &before);
    analytics.LevelStarted("2");
    struct stat after {};
    ::stat(log.c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino) << "rewritten, not appended";
    EXPECT_EQ(Lines(disk.ReadAllText(log.string())).size(), 2u);

    std::ofstream(root / "outside") << "the player's own file\n";
    const std::function<void()> faults[] = {[&] { fs::create_symlink(root / "outside", log); },
                                            [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0); }};
    for (const auto& fault : faults) {
        fs::remove(log);
        fault();
        LogCapture captured;
        analytics.LevelStarted("3");
        EXPECT_EQ(captured.Texts("warning").size(), 1u);
        EXPECT_TRUE(captured.Contains("Analytics line lost")) << (captured.Texts().empty() ? "" : captured.Texts()[0]);
    }
    EXPECT_EQ(disk.ReadAllText((root / "outside").string()), "the player's own file\n");
    fs::remove_all(root);
}

}  // namespace
