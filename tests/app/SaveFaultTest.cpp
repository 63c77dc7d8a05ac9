// Headless races on a save folder that cannot take the save: each run ends as usual, the
// reward is in the coin total from one race to the next, the old save file is intact, the
// summary says the save could not be written, and no temporary file is left behind.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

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
    {"DataIsAFolder",
     [](const fs::path& root, std::string&) {
         fs::create_directories(root / "save" / "data");
         return root / "save";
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

}  // namespace
