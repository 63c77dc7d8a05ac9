#include "content/BalanceReport.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace content {

// Sorts a copy, leaving the stored order alone. An even count averages the middle two: 30, 60, 40,
// 50 gives 45.
float BalanceReport::Totals::MedianFinish() const {
    if (finishSeconds.empty()) return 0;
    std::vector<float> sorted = finishSeconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

float BalanceReport::Totals::WorstFinish() const {
    return finishSeconds.empty() ? 0 : *std::max_element(finishSeconds.begin(), finishSeconds.end());
}

float BalanceReport::Totals::FallsPerRacer() const {
    return racerRaces > 0 ? static_cast<float>(falls) / static_cast<float>(racerRaces) : 0;
}

float BalanceReport::Totals::WinRate() const {
    return races > 0 ? static_cast<float>(wins) / static_cast<float>(races) : 0;
}

void BalanceReport::Add(Totals& t, const RaceResult& race) {
    ++t.races;
    if (race.victory) ++t.wins;
    // A race the player did not finish still counts in `races` but leaves the median and worst
    // times untouched.
    if (race.playerFinished) t.finishSeconds.push_back(race.raceSeconds);
    for (const auto& s : race.standings) {
        t.falls += s.falls;
        ++t.racerRaces;
        t.mostFallsAtOneGap = std::max(t.mostFallsAtOneGap, s.mostFallsAtOneGap);
    }
    // Counts races, not racers: three racers out in one race add 1.
    if (!race.allFinished) ++t.racesWithRacersOut;
    if (race.timedOut) ++t.timeLimits;
}

void BalanceReport::Add(const RaceResult& race) {
    Add(total_, race);
    Add(levels_[race.levelName.empty() ? "(none)" : race.levelName], race);
    const int number = std::max(0, race.level) + 1;  // as the player reads it
    Add(bands_[(number - 1) / kBand * kBand + 1], race);
    looksUnlocked_ += static_cast<int>(race.unlocked.size());
    if (race.bought) {
        ++looksBought_;
        coinsSpent_ += race.bought->price;
    }
}

namespace {
std::string BandName(int first) { return std::to_string(first) + "-" + std::to_string(first + BalanceReport::kBand - 1); }
}  // namespace

std::string BalanceReport::Text() const {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-16s %6s %6s %8s %8s %8s %8s %9s %8s\n", "level", "races", "wins", "median s",
                  "worst s", "falls/r", "gap max", "racers out", "limit");
    out += line;
    auto row = [&](const std::string& name, const Totals& t) {
        std::snprintf(line, sizeof line, "%-16s %6d %6d %8.1f %8.1f %8.2f %8d %9d %8d\n", name.c_str(), t.races, t.wins,
                      t.MedianFinish(), t.WorstFinish(), t.FallsPerRacer(), t.mostFallsAtOneGap, t.racesWithRacersOut,
                      t.timeLimits);
        out += line;
    };
    for (const auto& [name, t] : levels_) row(name, t);
    row("total", total_);
    std::snprintf(line, sizeof line, "%-16s %6s %6s %8s\n", "level numbers", "races", "wins", "win %");
    out += line;
    for (const auto& [first, t] : bands_) {
        std::snprintf(line, sizeof line, "%-16s %6d %6d %8.0f\n", BandName(first).c_str(), t.races, t.wins,
                      100 * t.WinRate());
        out += line;
    }
    std::snprintf(line, sizeof line, "looks: %d bought for %d coins, %d unlocked\n", looksBought_, coinsSpent_,
                  looksUnlocked_);
    out += line;
    return out;
}

std::string BalanceReport::Json() const {
    auto of = [](const Totals& t) {
        return nlohmann::json{{"races", t.races},
                              {"wins", t.wins},
                              {"finishSecondsMedian", t.MedianFinish()},
                              {"finishSecondsWorst", t.WorstFinish()},
                              {"playerFinishes", t.finishSeconds.size()},
                              {"fallsPerRacer", t.FallsPerRacer()},
                              {"mostFallsAtOneGap", t.mostFallsAtOneGap},
                              {"racesWithRacersNotFinished", t.racesWithRacersOut},
                              {"racesEndedByTimeLimit", t.timeLimits}};
    };
    nlohmann::json doc;
    doc["levels"] = nlohmann::json::object();
    for (const auto& [name, t] : levels_) doc["levels"][name] = of(t);
    doc["total"] = of(total_);
    doc["bands"] = nlohmann::json::array();
    for (const auto& [first, t] : bands_)
        doc["bands"].push_back({{"levels", BandName(first)},
                                {"firstLevel", first},
                                {"races", t.races},
                                {"wins", t.wins},
                                {"winRate", t.WinRate()}});
    doc["looks"] = {{"bought", looksBought_}, {"coinsSpent", coinsSpent_}, {"unlocked", looksUnlocked_}};
    return doc.dump(2) + "\n";
}

}  // namespace content
