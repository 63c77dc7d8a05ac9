#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Autopilot.h"
#include "content/scenes/RaceScene.h"
#include "engine/core/Math.h"

namespace engine {
class World;
}

namespace content {

// The result of one headless race.
struct RaceResult {
    struct Standing {
        int position = -1;  // 0 is first; -1: not ranked
        std::string name;
        bool isPlayer = false;
        bool finished = false;
        int falls = 0;             // times it fell in the water
        int mostFallsAtOneGap = 0; // the most of those into any one gap between islands
        float along = 0;           // metres along the course where it was at the end
        engine::Vec3 where{0};     // and its position there
    };
    int level = 0;                    // level number played (0 = the first)
    std::string levelName;            // its template
    std::vector<Standing> standings;  // by position
    bool playerFinished = false;
    bool victory = false;
    bool allFinished = false;         // every racer crossed the finish
    bool timedOut = false;            // the time limit ended the race
    int coinsPickedUp = 0;
    int reward = 0;
    int coinsBefore = 0;
    int coinsAfter = 0;
    int levelAfter = 0;
    float raceSeconds = 0;            // game time from the start to the player's finish
    float courseLength = 0;           // metres from the start to the finish line
    // Looks given at the claim, by the level reached (counted from 1).
    struct LookUnlocked {
        std::string look;
        int level = 0;
    };
    std::vector<LookUnlocked> unlocked;
    // The shopper's purchase back in the menu; coinsAfter already has its price taken.
    struct LookBought {
        std::string look;
        int price = 0;
        int coinsBefore = 0, coinsAfter = 0;
    };
    std::optional<LookBought> bought;
};

// Plays races of the race scene without a window: a bot plays through injected input,
// frames are stepped with a fixed time, and each race ends back at the menu of the next
// level (or after a time limit, as a failed race). After the player's finish the bot waits
// with the claim until every racer is in, so that a race tells whether anyone was held up.
class RaceRunner {
public:
    struct Settings {
        float frameTime = 1.0f / 60.0f;     // seconds of game time per frame
        PlayStyle style = PlayStyle::AUTOPILOT;
        unsigned botSeed = 1;               // the bot's own random draws
        bool waitForAllRacers = true;       // hold the claim until every racer has finished
        bool shop = false;  // back in the menu, buy the cheapest look the coins buy and wear it
    };

    RaceRunner(engine::World& world, RaceContent content, float frameTime = 1.0f / 60.0f);
    RaceRunner(engine::World& world, RaceContent content, const Settings& settings);
    ~RaceRunner();

    // `timeLimit` (seconds of race) is a safety net that ends a race nobody can finish.
    // `onRaceFrame`, when given, is called after every frame of the race with its time.
    RaceResult PlayOne(float timeLimit = 240, const std::function<void(float)>& onRaceFrame = {});
    std::string SaveFilePath() const;
    engine::World& GetWorld() { return *world_; }

    // Steps one frame (the bot first), for callers that drive the loop themselves.
    void Frame();
    // Called after every frame with its time step (pictures, recordings).
    void SetFrameHook(std::function<void(float)> hook) { frameHook_ = std::move(hook); }

private:
    struct Tracked;
    void TrackFalls();
    float AlongCourse(const Tracked& t) const;
    // Where along the course the racer's last flight met the water (see FallPutBack).
    float WaterAlong(const Tracked& t) const;
    void Snapshot(RaceResult& r) const;
    void Shop(RaceResult& r);
    bool EveryoneFinished() const;
    engine::World* world_;
    Settings settings_;
    std::unique_ptr<Autopilot> pilot_;
    int coinsPicked_ = 0;
    std::vector<RaceResult::LookUnlocked> unlocked_;  // in the race under way
    std::function<void(float)> frameHook_;
    std::vector<Tracked> tracked_;
    std::vector<LevelData> levels_;  // the content's levels, for where their gaps are
};

// The standings and totals of a race as text, one line each, then the looks given and bought.
std::string Describe(const RaceResult& r);
// For a race the time limit ended: which racers were still out and where, one line each.
std::string DescribeTimeLimit(const RaceResult& r);

}  // namespace content
