// Kills a process that saves in a loop, many times at random moments, and checks after each
// kill that the save file holds one whole record written by one of its saves.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Storage.h"
#include "game/framework/BoolVariable.h"
#include "game/framework/IntVariable.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"
#include "game/playerdata/PlayerDataController.h"
#include "game/playerdata/PlayerDataCurrentLevel.h"
#include "game/playerdata/PlayerDataNbCoins.h"
#include "game/playerdata/PlayerDataSoundActive.h"
#include "game/playerdata/PlayerDataVibrationActive.h"

using namespace engine;
using namespace game;
namespace fs = std::filesystem;

namespace {

constexpr int kKills = 200;
constexpr int kMaxSleepMicroseconds = 5000;

// The sequence tools/save_stress.cpp saves: record i for save number i.
PlayerData SaveStressRecord(int i) {
    PlayerData r;
    r.currentLevel = i;
    r.nbCoins = i * 7 + 3;
    r.soundActive = i % 2 == 0;
    r.vibrationActive = i % 3 == 0;
    return r;
}

// The helper's path: SNACK_SAVE_STRESS in the environment, then the one the build gives,
// then the build tree's tools folder beside the test program's.
std::string HelperPath() {
    if (const char* env = std::getenv("SNACK_SAVE_STRESS"); env && *env) return env;
#ifdef SNACK_SAVE_STRESS
    return SNACK_SAVE_STRESS;
#else
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    const fs::path helper = self.parent_path().parent_path() / "tools" / "save_stress";
    return !error && fs::exists(helper) ? helper.string() : std::string();
#endif
}

struct Child {
    pid_t pid = -1;
    int ready = -1;  // read end of the helper's standard output
};

Child Spawn(const std::string& helper, const std::string& folder, int first) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    const std::string firstText = std::to_string(first);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::execl(helper.c_str(), helper.c_str(), folder.c_str(), firstText.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// True once the helper says its first save is on disk.
bool WaitReady(const Child& child) {
    pollfd p{child.ready, POLLIN, 0};
    char byte = 0;
    return ::poll(&p, 1, 5000) == 1 && ::read(child.ready, &byte, 1) == 1;
}

struct SaveKillTest : ::testing::Test {
    std::string folder;

    void SetUp() override {
        Log::SetConsoleEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "snack-savekill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        Storage::SetCurrent(nullptr);
        Storage::Default().SetPersistentDataPath(folder);
    }
    void TearDown() override {
        Storage::Default().SetPersistentDataPath("");
        fs::remove_all(folder);
    }
};

TEST_F(SaveKillTest, FileAlwaysHoldsAWholeRecordAfterAKill) {
    const std::string helper = HelperPath();
    if (helper.empty()) GTEST_SKIP() << "the save_stress helper is not built";
    const std::string path = Storage::Combine(folder, "data");

    // The game's own loader, to check that each surviving file loads without falling back.
    World world;
    auto& level = world.CreateAsset<IntVariable>("CurrentLevel");
    auto& coins = world.CreateAsset<IntVariable>("NbCoins");
    auto& sound = world.CreateAsset<BoolVariable>("SoundActive");
    auto& vibration = world.CreateAsset<BoolVariable>("VibrationActive");
    PlayerDataController* loader = nullptr;
    world.Build([&] {
        SceneObject& o = world.CreateObject("PlayerData");
        o.AddComponent<PlayerDataCurrentLevel>([&](PlayerDataCurrentLevel& b) { b.variable = &level; });
        o.AddComponent<PlayerDataNbCoins>([&](PlayerDataNbCoins& b) { b.variable = &coins; });
        o.AddComponent<PlayerDataSoundActive>([&](PlayerDataSoundActive& b) { b.variable = &sound; });
        o.AddComponent<PlayerDataVibrationActive>([&](PlayerDataVibrationActive& b) { b.variable = &vibration; });
        loader = &o.AddComponent<PlayerDataController>();
    });

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> sleep(0, kMaxSleepMicroseconds);
    SCOPED_TRACE("seed " + std::to_string(seed));

    int next = 0;  // the first save of the coming run
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Child child = Spawn(helper, folder, next);
        ASSERT_GT(child.pid, 0);
        const bool ready = WaitReady(child);
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(sleep(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.ready);
        ASSERT_TRUE(ready) << "the helper never saved";
        // Still saving when killed: it did not stop on an error of its own.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        const std::string text = Storage::Default().ReadAllText(path);
        PlayerData record;
        try {
            record = PlayerData::FromJson(Base64Encoder::Decode(text));
        } catch (const std::exception& e) {
            FAIL() << "torn save file \"" << text << "\": " << e.what();
        }
        ASSERT_EQ(text, Base64Encoder::Encode(record.ToString()));
        // One of this run's saves: the sequence's record, at or after the run's first.
        ASSERT_EQ(record, SaveStressRecord(record.currentLevel)) << text;
        ASSERT_GE(record.currentLevel, next);

        loader->Load();
        ASSERT_EQ(level.Value(), record.currentLevel);
        ASSERT_EQ(coins.Value(), record.nbCoins);
        ASSERT_EQ(sound.Value(), record.soundActive);
        ASSERT_EQ(vibration.Value(), record.vibrationActive);

        // A kill in the middle of a write leaves its temporary file; the next start (the
        // load) removes it.
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
        std::sort(left.begin(), left.end());
        left.erase(std::remove_if(left.begin(), left.end(), [](const std::string& n) { return n.rfind("analytics.log", 0) == 0; }),
                   left.end());
        ASSERT_EQ(left, std::vector<std::string>{"data"});

        // The log is appended to, never emptied by a kill: whole lines, the newest the one
        // of the save on disk or of the save after it. A kill just as the log became the
        // older file leaves only that one, or that one and a new log not yet written to.
        std::string logPath = Storage::Combine(folder, "analytics.log");
        std::error_code noFile;
        if (!fs::exists(logPath) || fs::file_size(logPath, noFile) == 0) logPath += ".old";
        const std::string log = Storage::Default().ReadAllText(logPath);
        ASSERT_FALSE(log.empty());
        ASSERT_EQ(log.back(), '\n') << "torn last line";
        const std::size_t lastStart = log.find_last_of('\n', log.size() - 2) + 1;  // npos + 1 is 0
        const std::string lastLine = log.substr(lastStart, log.size() - 1 - lastStart);
        const std::string expected = "{\"event\":\"level_started\",\"level\":\"";
        ASSERT_EQ(lastLine.rfind(expected, 0), 0u) << lastLine;
        const int lastLevel = std::stoi(lastLine.substr(expected.size()));
        ASSERT_TRUE(lastLevel == record.currentLevel || lastLevel == record.currentLevel + 1) << lastLine;
        next = record.currentLevel + 1;
    }
}

}  // namespace
