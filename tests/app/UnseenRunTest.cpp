// A headless run that takes no picture leaves out what only shows (poses, particles, name
// labels, the interface's layout); --full-presentation steps it all the same. Both must play
// the same races: the same printed results, balance report and log, line for line, for every
// kind of player.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunProcess;
using testing_support::TempFolder;

struct Played {
    std::string out;   // stdout, the log included, with the data folder's path taken out
    std::string json;  // --stats-json
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Without(std::string text, const std::string& part) {
    for (std::size_t at = text.find(part); !part.empty() && at != std::string::npos; at = text.find(part, at))
        text.replace(at, part.size(), "DATA");
    return text;
}

Played Play(const std::vector<std::string>& args, bool full) {
    TempFolder data("unseen-run");
    std::vector<std::string> argv = {SNACK_GAME, "--headless", "--log-states", "--stats", "--data-dir",
                                     data.Path().string(), "--stats-json", (data.Path() / "stats.json").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    if (full) argv.push_back("--full-presentation");
    auto r = RunProcess(argv);
    EXPECT_FALSE(r.timedOut) << "hangs";
    EXPECT_EQ(r.status, 0) << r.All();
    return {Without(r.out, data.Path().string()), ReadAll(data.Path() / "stats.json")};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Case {
    const char* name;
    std::vector<std::string> args;
};

// Races that end in every way the game has: won and lost, every racer in, falls, a player
// who never moves (the time limit), who steers at random, or only one way.
const Case kCases[] = {
    {"autopilot_seed_3", {"--seed", "3", "--races", "4"}},
    {"autopilot_seed_12", {"--seed", "12", "--races", "2"}},
    {"idle_seed_7", {"--seed", "7", "--races", "2", "--player", "idle"}},
    {"restless_seed_11", {"--seed", "11", "--races", "3", "--player", "restless"}},
    {"one_sided_seed_5", {"--seed", "5", "--races", "3", "--player", "one-sided"}},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UnseenRunTest : public ::testing::TestWithParam<Case> {};

TEST_P(UnseenRunTest, PlaysTheSameRacesAsWithEverythingShown) {
    const Played unseen = Play(GetParam().args, false), full = Play(GetParam().args, true);
    const std::vector<std::string> a = Lines(unseen.out), b = Lines(full.out);
    ASSERT_GT(a.size(), 10u) << unseen.out;
    EXPECT_NE(unseen.out.find("Simulated "), std::string::npos) << unseen.out;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), b.size());
    EXPECT_FALSE(unseen.json.empty());
    EXPECT_EQ(unseen.json, full.json);
}

INSTANTIATE_TEST_SUITE_P(Players, UnseenRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnseenRunTest, SummaryTellsTheSimulatedTimeAndFramesWithThousandsSeparated) {
    TempFolder data("unseen-summary");
    auto r = RunProcess({SNACK_GAME, "--headless", "--quiet", "--seed", "1", "--races", "1", "--data-dir",
                         data.Path().string()});
    ASSERT_EQ(r.status, 0) << r.All();
    const std::size_t at = r.out.find("Simulated ");
    ASSERT_NE(at, std::string::npos) << r.out;
    // "Simulated 45 s in 2,716 frames": a race and its menus are over a thousand frames.
    unsigned seconds = 0, thousands = 0, rest = 0;
    char unit[4] = {};
    ASSERT_EQ(std::sscanf(r.out.c_str() + at, "Simulated %u %1s in %u,%3u frames", &seconds, unit, &thousands, &rest), 4)
        << r.out.substr(at);
    const double frames = thousands * 1000.0 + rest;
    // Sixty frames a second of game time.
    EXPECT_NEAR(seconds, frames / 60.0, 0.5 + 1e-9);
}

}  // namespace
