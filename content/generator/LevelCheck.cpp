#include "content/generator/LevelCheck.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/RaceRunner.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/services/Storage.h"
#include "game/playerdata/Base64Encoder.h"
#include "game/playerdata/PlayerData.h"

namespace content {

namespace {

// A data folder of this process for the check's save, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder()
        : dir_(std::filesystem::temp_directory_path() / ("snack-level-check-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Storage::Default().SetPersistentDataPath(dir_.string());
    }
    ~ScratchFolder() {
        engine::Storage::Default().SetPersistentDataPath("");
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // A save that starts the game at `level`.
    void SaveLevel(int level) const {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        game::PlayerData data;
        data.currentLevel = level;
        std::ofstream(dir_ / "data") << game::Base64Encoder::Encode(data.ToString());
    }

private:
    std::filesystem::path dir_;
};

std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f s", s);
    return text;
}

std::string Tenths(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

LevelCheck::Band LevelCheck::BandFor(float difficulty) {
    const float d = std::clamp(difficulty, 0.0f, 1.0f);
    return {std::max(0.0f, 0.55f - 0.4f * d), std::min(1.0f, 1.05f - 0.4f * d), 80 + 40 * d, 0.5f + 0.5f * d};
}

int LevelCheck::LevelNumberFor(float difficulty) {
    return static_cast<int>(std::lround(std::clamp(difficulty, 0.0f, 1.0f) * 40));
}

LevelVerdict LevelCheck::Check(const LevelData& level, const RaceContent& base, const Settings& settings) {
    LevelVerdict v;
    v.name = level.name;
    v.difficulty = level.difficulty >= 0 ? level.difficulty : 0.5f;
    v.levelNumber = settings.levelNumber >= 0 ? settings.levelNumber : LevelNumberFor(v.difficulty);
    ScratchFolder folder;
    for (std::size_t g = 0; g + 1 < level.ground.size(); ++g) v.gaps += level.ground[g + 1].from > level.ground[g].to;
    int autopilotRaces = 0, autopilotWins = 0, autopilotFalls = 0;
    std::vector<float> idleTimes;
    for (PlayStyle style : AllPlayStyles())
        for (int seed = 1; seed <= settings.seeds; ++seed) {
            folder.SaveLevel(v.levelNumber);
            engine::Random::InitState(seed);
            RaceContent content = base;
            content.levels = {level};
            content.levels[0].first = false;  // one shuffled level: every level number plays it
            engine::World world;
            RaceRunner::Settings run;
            run.frameTime = settings.frameTime;
            run.style = style;
            run.botSeed = static_cast<unsigned>(seed);
            RaceRunner runner(world, std::move(content), run);
            for (int race = 0; race < settings.racesPerSeed; ++race) {
                const RaceResult r = runner.PlayOne(settings.timeLimit);
                ++v.races;
                if (!r.allFinished || r.timedOut) ++v.unfinished;
                for (const auto& s : r.standings) v.worstGap = std::max(v.worstGap, s.mostFallsAtOneGap);
                if (style == PlayStyle::AUTOPILOT) {
                    ++autopilotRaces;
                    autopilotWins += r.victory;
                    for (const auto& s : r.standings) autopilotFalls += s.isPlayer ? s.falls : 0;
                }
                if (style == PlayStyle::IDLE) idleTimes.push_back(r.playerFinished ? r.raceSeconds : settings.timeLimit);
            }
        }
    v.autopilotFalls = autopilotRaces ? static_cast<float>(autopilotFalls) / static_cast<float>(autopilotRaces) : 0;
    v.autopilotWins = autopilotRaces ? static_cast<float>(autopilotWins) / static_cast<float>(autopilotRaces) : 0;
    if (!idleTimes.empty()) {
        std::sort(idleTimes.begin(), idleTimes.end());
        const std::size_t n = idleTimes.size();
        v.idleMedian = n % 2 ? idleTimes[n / 2] : (idleTimes[n / 2 - 1] + idleTimes[n / 2]) / 2;
    }

    const Band band = BandFor(v.difficulty);
    if (v.unfinished > 0)
        v.refusals.push_back(std::to_string(v.unfinished) + " of " + std::to_string(v.races) + " races left a racer out");
    if (v.worstGap > 2) v.refusals.push_back("a racer fell into one gap " + std::to_string(v.worstGap) + " times");
    if (v.autopilotFalls > band.mostFallsPerGap * static_cast<float>(std::max(1, v.gaps)))
        v.refusals.push_back("a decent player falls " + Tenths(v.autopilotFalls) + " times a race over " +
                             std::to_string(v.gaps) + " gaps, more than " + Tenths(band.mostFallsPerGap) + " a gap");
    if (v.autopilotWins < band.leastWins)
        v.refusals.push_back("the autopilot wins " + Percent(v.autopilotWins) + ", below " + Percent(band.leastWins));
    if (v.autopilotWins > band.mostWins)
        v.refusals.push_back("the autopilot wins " + Percent(v.autopilotWins) + ", above " + Percent(band.mostWins));
    if (v.idleMedian > band.longestIdleMedian)
        v.refusals.push_back("the idle player's median is " + Seconds(v.idleMedian) + ", over " +
                             Seconds(band.longestIdleMedian));
    return v;
}

std::string LevelVerdict::Line() const {
    char figures[200];
    std::snprintf(figures, sizeof figures, "difficulty %.2f, level %d, %d races: autopilot wins %d %%, falls %.1f in %d gaps, idle median %.0f s, gap max %d",
                  difficulty, levelNumber + 1, races, static_cast<int>(std::lround(autopilotWins * 100)), autopilotFalls, gaps,
                  idleMedian, worstGap);
    std::string line = name + ": " + figures + ": ";
    if (Accepted()) return line + "accepted";
    line += "refused:";
    for (std::size_t i = 0; i < refusals.size(); ++i) line += (i ? "; " : " ") + refusals[i];
    return line;
}

}  // namespace content
