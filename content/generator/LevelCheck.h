#pragma once
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/LevelData.h"
#include "content/scenes/RaceScene.h"

namespace content {

// What playing a level with every bot found, and whether the level is fair.
struct LevelVerdict {
    std::string name;
    float difficulty = 0;      // the one the level was judged at
    int levelNumber = 0;       // the level number it was played as (0 = the first)
    int races = 0;             // races played, all bots together
    int unfinished = 0;        // races in which some racer did not finish
    int worstGap = 0;          // most falls of one racer into one gap
    float autopilotWins = 0;   // share of the autopilot's races it won, 0..1
    float idleMedian = 0;      // seconds, median finish time of the idle player
    float autopilotFalls = 0;  // falls of the autopilot's racer per race
    int gaps = 0;              // stretches of water on the course
    std::vector<std::string> refusals;  // why it is unfair; empty: accepted
    bool Accepted() const { return refusals.empty(); }
    // One line: the name, the figures, and "accepted" or the reasons.
    std::string Line() const;
};

// Plays a level headless with every bot over several seeds and judges it by what the
// players meet: every racer finishes every race, no racer falls into one gap more than
// twice, and the autopilot's win rate and the idle player's median finish time sit in the
// band of the level's difficulty. A level without a difficulty is judged at 0.5.
class LevelCheck {
public:
    struct Settings {
        int seeds = 4;           // bot seeds 1..seeds
        int racesPerSeed = 3;    // races in a row for each bot and seed
        float frameTime = 1.0f / 60.0f;
        int levelNumber = -1;    // played as this level number; -1: from the difficulty
        float timeLimit = 240;   // seconds: the runner's safety net
    };
    // The fair band of a difficulty: a first level is won by a decent player nearly always,
    // the hardest about a third of the time; a player who never steers still gets round.
    struct Band {
        float leastWins, mostWins;  // autopilot's win rate, 0..1
        float longestIdleMedian;    // seconds
        float mostFallsPerGap;      // of the autopilot's racer, on average over its races
    };
    static Band BandFor(float difficulty);
    // The level number at which a level of this difficulty is played: the challenge of the
    // computer racers grows with it.
    static int LevelNumberFor(float difficulty);

    // `base` gives the tuning and names; its levels are replaced by `level` alone. Uses a
    // temporary data folder, never the player's save.
    static LevelVerdict Check(const LevelData& level, const RaceContent& base, const Settings& settings);
};

}  // namespace content
