/*
 * Checks that analytics calls become JSON lines in analytics.log under the storage's data path.
 * The tests pass a storage to the publisher, or leave it out to get the current one, and read the
 * file back as exact text. Lines are appended across publisher objects, and a failing write ends
 * up in the log instead of reaching the caller.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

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

}  // namespace
