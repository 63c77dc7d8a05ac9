#pragma once
#include <map>
#include <string>
#include <vector>

#include "content/RaceRunner.h"

namespace content {

// What a level designer reads off many headless races: per level and in total, how often
// the player wins, how long a finish takes, how often racers fall, and whether any racer
// was ever held up until the time limit; and how often the player wins per band of ten
// level numbers (1-10, 11-20, ...), which shows the challenge growing; and the looks bought and
// given.
class BalanceReport {
public:
    struct Totals {
        int races = 0;
        int wins = 0;                        // races the player won
        std::vector<float> finishSeconds;    // the player's, in races it finished
        int falls = 0;                       // of every racer
        int racerRaces = 0;                  // racers x races, for falls per racer
        int mostFallsAtOneGap = 0;           // by any racer in any race
        int racesWithRacersOut = 0;          // races some racer did not finish
        int timeLimits = 0;                  // races the time limit ended

        float MedianFinish() const;          // 0 without a finish
        float WorstFinish() const;
        float FallsPerRacer() const;
        float WinRate() const;               // wins per race, 0 without a race
    };
    static constexpr int kBand = 10;         // level numbers per band

    void Add(const RaceResult& race);

    const Totals& Total() const { return total_; }
    // Levels by template name.
    const std::map<std::string, Totals>& Levels() const { return levels_; }
    // Bands of kBand level numbers by their first one (1, 11, 21, ...).
    const std::map<int, Totals>& Bands() const { return bands_; }
    // The racer's looks over all the races: bought (and the coins paid) and given at milestones.
    int LooksBought() const { return looksBought_; }
    int CoinsSpent() const { return coinsSpent_; }
    int LooksUnlocked() const { return looksUnlocked_; }

    // A table, one line per level and one for the total, then one line per band.
    std::string Text() const;
    // The same numbers as a JSON document.
    std::string Json() const;

private:
    static void Add(Totals& t, const RaceResult& race);
    Totals total_;
    std::map<std::string, Totals> levels_;
    std::map<int, Totals> bands_;
    int looksBought_ = 0, coinsSpent_ = 0, looksUnlocked_ = 0;
};

}  // namespace content
