// Headless races on a save folder that cannot take the save: each run ends as usual, the
// reward is in the coin total from one race to the next, the old save file is intact, the
// summary says the save could not be written, and no temporary file is left behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/GameProcess.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::RunProcess;
using testing_support::TempFolder;

// The save a player had before: level 1, 100 coins.
std::string OldSave() {
    game::PlayerData r;
    r.nbCoins = 100;
    r.soundActive = true;
    r.vibrationActive = true;
    return game::Base64Encoder::Encode(r.ToString());
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsRoot() { return ::geteuid() == 0; }

struct Fault {
    const char* name;
    // Makes the fault in `root` and returns the --data-dir, or "" with `skip` set.
    std::function<fs::path(const fs::path& root, std::string& skip)> make;
    std::function<void()> inChild;  // a fault of the process rather than of the folder
    std::function<void(const fs::path& dir)> undo;
    bool hasOldSave;
};

fs::path WithOldSave(const fs::path& root) {
    fs::path dir = root / "save";
    fs::create_directories(dir);
    std::ofstream(dir / "data") << OldSave();
    return dir;
}

const Fault kFaults[] = {
    {"FolderIsAFile",
     [](const fs::path& root, std::string&) {
         std::ofstream(root / "file") << "not a folder";
         return root / "file";
     },
     {}, {}, false},
    // Root writes through permission bits: there the folder is made immutable instead.
    {"ReadOnlyFolder",
     [](const fs::path& root, std::string& skip) {
         fs::path dir = WithOldSave(root);
         if (!IsRoot()) {
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         } else if (std::system(("chattr +i '" + dir.string() + "' 2>/dev/null").c_str()) != 0) {
             skip = "running as root, where only an immutable folder refuses writes, and chattr +i failed here";
         }
         return dir;
     },
     {},
     [](const fs::path& dir) {
         if (IsRoot()) (void)std::system(("chattr -i '" + dir.string() + "' 2>/dev/null").c_str());
         fs::permissions(dir, fs::perms::owner_all);
     },
     true},
    // A full disk as the process sees it: no file may grow (writes fail, as on a full disk).
    {"FullDiskByFileSizeLimit", [](const fs::path& root, std::string&) { return WithOldSave(root); },
     [] {
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{0, 0};
         ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     {}, true},
};

struct Race {
    int before = -1, picked = -1, reward = -1, after = -1;
};

std::vector<Race> Races(const std::string& out) {
    std::vector<Race> races;
    std::regex line(R"(coins picked up: (\d+), reward: (\d+), coins: (\d+) -> (\d+))");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        races.push_back({std::stoi((*it)[3]), std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[4])});
    return races;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// What every fault must show once the run is over.
void ExpectProgressKept(const ProcessResult& r, bool hasOldSave) {
    ASSERT_FALSE(r.timedOut) << "hangs";
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Race> races = Races(r.out);
    ASSERT_EQ(races.size(), 2u) << r.out;
    EXPECT_EQ(races[0].before, hasOldSave ? 100 : 0) << "the old save is loaded when it can be read";
    for (const Race& race : races) EXPECT_EQ(race.after, race.before + race.picked + race.reward) << r.out;
    EXPECT_EQ(races[1].before, races[0].after) << "the reward stays in the coin total";
    EXPECT_NE(r.out.find("Save file: could not be written ("), std::string::npos) << r.out;
    // Told once per save, never once per frame: a handful of saves for two races.
    const std::size_t told = Count(r.All(), "The progress could not be saved");
    EXPECT_GE(told, 2u) << r.All();
    EXPECT_LE(told, 8u) << r.All();
}

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class SaveFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(SaveFaultTest, TheRunEndsWithTheRewardAndTheOldSaveIntact) {
    const Fault& f = GetParam();
    TempFolder root("save-fault");
    std::string skip;
    const fs::path dir = f.make(root.Path(), skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    const ProcessResult r = RunProcess(
        {SNACK_GAME, "--headless", "--races", "2", "--seed", "1", "--data-dir", dir.string()}, f.inChild);
    if (f.undo) f.undo(dir);

    ExpectProgressKept(r, f.hasOldSave);
    if (f.hasOldSave) {
        EXPECT_EQ(Slurp(dir / "data"), OldSave());
    }
    if (fs::is_directory(dir)) {
        for (auto& e : fs::directory_iterator(dir)) {
            EXPECT_NE(e.path().filename().string().rfind(".data.", 0), 0u) << "temporary file left: " << e.path();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A real full disk: a tmpfs of 8 KiB, filled up, in a mount namespace of this user (no
// special rights needed where user namespaces are allowed; skipped where they are not).
TEST(SaveFaultRealDiskTest, AFullTmpfsKeepsTheRewardAndTheOldSave) {
    if (std::system("unshare -rm true 2>/dev/null") != 0 && std::system("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace can be made here (unshare -rm and unshare -m both fail)";
    TempFolder root("full-disk");
    const fs::path disk = root.Path() / "disk", copy = root.Path() / "data-after";
    fs::create_directories(disk);
    std::ofstream(root.Path() / "old") << OldSave();
    // Inside the namespace: mount, put the old save, fill the disk, race, copy the save out.
    const std::string script = "set -e; mount -t tmpfs -o size=8k tmpfs '" + disk.string() + "'; cp '" +
                               (root.Path() / "old").string() + "' '" + disk.string() + "/data'; dd if=/dev/zero of='" +
                               disk.string() + "/filler' bs=1k 2>/dev/null || true; " + SNACK_GAME +
                               " --headless --races 2 --seed 1 --data-dir '" + disk.string() + "' || exit $?; cp '" +
                               disk.string() + "/data' '" + copy.string() + "'; ls -a '" + disk.string() + "' >&2";
    const char* unshare = std::system("unshare -rm true 2>/dev/null") == 0 ? "-rm" : "-m";
    const ProcessResult r = RunProcess({"/usr/bin/unshare", unshare, "/bin/sh", "-c", script});
    if (r.status != 0 && r.err.find("mount") != std::string::npos && r.out.empty())
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << r.err;
    ExpectProgressKept(r, true);
    EXPECT_EQ(Slurp(copy), OldSave());
    EXPECT_EQ(r.err.find(".data."), std::string::npos) << "temporary file left: " << r.err;
}

// A small disk the analytics log could fill: a tmpfs of 16 KiB, 300 races. Every save is
// written, the file holds the last race's progress, and the log stays within the disk.
TEST(SaveFaultRealDiskTest, ASmallDiskKeepsEverySaveOver300Races) {
    if (std::system("unshare -rm true 2>/dev/null") != 0 && std::system("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace can be made here (unshare -rm and unshare -m both fail)";
    TempFolder root("small-disk");
    const fs::path disk = root.Path() / "disk", copy = root.Path() / "data-after";
    fs::create_directories(disk);
    const std::string script = "set -e; mount -t tmpfs -o size=16k tmpfs '" + disk.string() + "'; " + SNACK_GAME +
                               " --headless --races 300 --seed 1 --data-dir '" + disk.string() + "' || exit $?; cp '" +
                               disk.string() + "/data' '" + copy.string() + "'";
    const char* unshare = std::system("unshare -rm true 2>/dev/null") == 0 ? "-rm" : "-m";
    const ProcessResult r = RunProcess({"/usr/bin/unshare", unshare, "/bin/sh", "-c", script}, {},
                                       std::chrono::seconds(300));
    if (r.status != 0 && r.err.find("mount") != std::string::npos && r.out.empty())
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << r.err;
    ASSERT_FALSE(r.timedOut) << "hangs";
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.All(), "The progress could not be saved"), 0u) << r.All().substr(0, 4000);
    const std::vector<Race> races = Races(r.out);
    ASSERT_EQ(races.size(), 300u);
    const game::PlayerData saved = game::PlayerData::FromJson(game::Base64Encoder::Decode(Slurp(copy)));
    EXPECT_EQ(saved.currentLevel, 300);
    EXPECT_EQ(saved.nbCoins, races.back().after);
}

// A save the game cannot use is moved aside whole before anything replaces it, the log
// says so and where, and the run saves its progress anew from what could be read.
TEST(SaveFaultUnusableTest, TheOldFileIsKeptAsideAndTheRunSavesAnew) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& data)> make;
        const char* copy;     // the name it is kept under
        const char* said;     // in the log line
        int levelBefore;      // the level the first race is played at
        int coinsBefore;
    };
    const std::string wrongSwitch =
        game::Base64Encoder::Encode(R"({"currentLevel":7,"nbCoins":500,"soundActive":"yes","vibrationActive":true})");
    const Case cases[] = {
        {"data is a folder", [](const fs::path& data) { fs::create_directories(data / "inside"); }, "data.unreadable",
         "cannot be read", 0, 0},
        {"a wrong switch", [&](const fs::path& data) { std::ofstream(data) << wrongSwitch; }, "data.damaged",
         "is damaged (wrong type of value in soundActive)", 7, 500},
        {"100 MB", [](const fs::path& data) {
             std::ofstream(data) << "A";
             fs::resize_file(data, 100'000'000);
         },
         "data.damaged", "is damaged (", 0, 0},
    };
    for (const Case& k : cases) {
        TempFolder root("unusable-save");
        const fs::path dir = root.Path() / "save";
        fs::create_directories(dir);
        k.make(dir / "data");
        const auto sizeBefore = fs::is_regular_file(dir / "data") ? fs::file_size(dir / "data") : 0;
        const ProcessResult r =
            RunProcess({SNACK_GAME, "--headless", "--races", "2", "--seed", "1", "--data-dir", dir.string()});
        ASSERT_EQ(r.status, 0) << k.name << ": " << r.All();
        EXPECT_NE(r.out.find(std::string("The save file ") + (dir / "data").string() + " " + k.said), std::string::npos)
            << k.name << ": " << r.out;
        EXPECT_NE(r.out.find("it is kept as " + (dir / k.copy).string()), std::string::npos) << k.name << ": " << r.out;
        ASSERT_TRUE(fs::exists(dir / k.copy)) << k.name;
        if (fs::is_regular_file(dir / k.copy)) {
            EXPECT_EQ(fs::file_size(dir / k.copy), sizeBefore) << k.name;
        }
        const std::vector<Race> races = Races(r.out);
        ASSERT_EQ(races.size(), 2u) << r.out;
        EXPECT_EQ(races[0].before, k.coinsBefore) << k.name;
        EXPECT_NE(r.out.find("Race 1: Level " + std::to_string(k.levelBefore + 1) + " "), std::string::npos)
            << k.name << ": " << r.out;
        // The new save holds the progress of the two races.
        const game::PlayerData saved = game::PlayerData::FromJson(game::Base64Encoder::Decode(Slurp(dir / "data")));
        EXPECT_EQ(saved.currentLevel, k.levelBefore + 2) << k.name;
        EXPECT_EQ(saved.nbCoins, races[1].after) << k.name;
        EXPECT_NE(r.out.find("Save file: " + (dir / "data").string()), std::string::npos) << r.out;
    }
}

// A save of mode 000 in a folder the player can write, as the player meets it (root reads
// through permission bits, so as root the game runs as the user nobody): the old file is
// moved aside, readable by its owner again, and the new save can be read at the next start
// instead of the progress being lost at every start.
TEST(SaveFaultUnusableTest, AFileOfMode000IsKeptAsideAndTheNewOneCanBeReadBack) {
    const bool root = IsRoot();
    if (root && std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "running as root, where mode 000 does not stop reads, and setpriv is not there to run as nobody";
    TempFolder top("mode-000");
    const fs::path dir = top.Path() / "save";
    fs::create_directories(dir);
    std::ofstream(dir / "data") << OldSave();
    fs::permissions(dir / "data", fs::perms::none);
    if (root) {
        fs::permissions(top.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown((dir / "data").c_str(), 65534, 65534), 0);
    }
    auto run = [&] {
        std::vector<std::string> argv = {SNACK_GAME, "--headless", "--races", "1", "--seed", "1", "--data-dir", dir.string()};
        if (root) argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        return RunProcess(argv);
    };
    const ProcessResult first = run();
    ASSERT_EQ(first.status, 0) << first.All();
    EXPECT_NE(first.out.find("cannot be read"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("it is kept as " + (dir / "data.unreadable").string()), std::string::npos) << first.out;
    EXPECT_EQ(Slurp(dir / "data.unreadable"), OldSave()) << "kept whole";
    EXPECT_NE(fs::status(dir / "data.unreadable").permissions() & fs::perms::owner_read, fs::perms::none)
        << "readable by its owner";

    const ProcessResult second = run();
    ASSERT_EQ(second.status, 0) << second.All();
    EXPECT_EQ(second.out.find("cannot be read"), std::string::npos) << second.out;
    const std::vector<Race> before = Races(first.out), after = Races(second.out);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].before, before[0].after) << "the next start goes on from the first run's save";
}

// A headless run started in the background, its output in a file.
struct Background {
    pid_t pid = -1;
    fs::path out;
    std::string Out() const { return Slurp(out); }
    // Waits up to a minute for `text` in the output; false if the run ended first.
    bool WaitFor(const std::string& text) const {
        for (int i = 0; i < 600; ++i) {
            if (Out().find(text) != std::string::npos) return true;
            if (::waitpid(pid, nullptr, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    int Stop(int signal) const {
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

Background StartRaces(const fs::path& dir, const fs::path& out) {
    Background b{-1, out};
    b.pid = ::fork();
    if (b.pid == 0) {
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::unsetenv("SNACK_TEST");
        ::execl(SNACK_GAME, SNACK_GAME, "--headless", "--races", "100000", "--seed", "1", "--data-dir", dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return b;
}

// What a headless run stopped by a signal must have saved: the progress it last told of,
// with the reward of a finish it was stopped on counted in.
void ExpectSavedAsLastTold(const std::string& out, const fs::path& data) {
    const game::PlayerData saved = game::PlayerData::FromJson(game::Base64Encoder::Decode(Slurp(data)));
    std::smatch m;
    const std::regex kept(R"(Closed on the finish screen: the reward of \d+ coins is kept, coins (\d+))");
    const std::vector<Race> races = Races(out);
    ASSERT_FALSE(races.empty()) << out;
    if (std::regex_search(out, m, kept)) {
        EXPECT_EQ(saved.nbCoins, std::stoi(m[1])) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    } else {
        // A stop between a claim's save and its race's line leaves the save a race ahead of
        // what was told: nothing told is ever lost.
        EXPECT_GE(saved.nbCoins, races.back().after) << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    }
}

// One copy of the game per data folder: a second headless copy is told and ends with 1
// before it touches anything, and the first goes on saving; stopped by SIGTERM, the first
// ends at once with what it told of saved.
TEST(SaveFolderLockTest, ASecondCopyIsRefusedAndTheFirstKeepsSaving) {
    TempFolder root("two-copies");
    const fs::path dir = root.Path() / "save";
    const Background first = StartRaces(dir, root.Path() / "first.out");
    ASSERT_TRUE(first.WaitFor("Race 3:")) << first.Out();

    const ProcessResult second = RunProcess({SNACK_GAME, "--headless", "--races", "2", "--data-dir", dir.string()});
    EXPECT_EQ(second.status, 1) << second.All();
    EXPECT_NE(second.err.find("snacksprint: another Snack Sprint is using " + dir.string()), std::string::npos)
        << second.All();
    EXPECT_EQ(second.out.find("Race 1"), std::string::npos) << second.out;

    const std::size_t racesThen = Races(first.Out()).size();
    ASSERT_TRUE(first.WaitFor("Race " + std::to_string(racesThen + 3) + ":")) << "the first copy stopped";
    EXPECT_EQ(first.Stop(SIGTERM), 128 + SIGTERM);
    const std::string out = first.Out();
    EXPECT_NE(out.find("Stopped by signal 15"), std::string::npos) << out.substr(out.size() - 500);
    EXPECT_EQ(Count(out, "could not be saved"), 0u);
    ExpectSavedAsLastTold(out, dir / "data");

    // The lock went with the first copy.
    const ProcessResult after = RunProcess({SNACK_GAME, "--headless", "--races", "1", "--data-dir", dir.string()});
    EXPECT_EQ(after.status, 0) << after.All();
}

}  // namespace
