#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/RaceScene.h"

namespace engine {
class World;
}

namespace content {

class Autopilot;

// The result of one headless race.
struct RaceResult {
    struct Standing {
        int position = -1;  // 0 is first; -1: not ranked
        std::string name;
        bool isPlayer = false;
        bool finished = false;
    };
    int level = 0;                    // level number played (0 = the first)
    std::string levelName;            // its template
    std::vector<Standing> standings;  // by position
    bool playerFinished = false;
    bool victory = false;
    int coinsPickedUp = 0;
    int reward = 0;
    int coinsBefore = 0;
    int coinsAfter = 0;
    int levelAfter = 0;
    float raceSeconds = 0;            // game time from the start to the player's finish
};

// Plays races of the race scene without a window: the autopilot steers through injected
// input, frames are stepped with a fixed time, and each race ends back at the menu of the
// next level (or after a time limit, as a failed race).
class RaceRunner {
public:
    RaceRunner(engine::World& world, RaceContent content, float frameTime = 1.0f / 60.0f);
    ~RaceRunner();

    // `onRaceFrame`, when given, is called after every frame of the race with its time.
    RaceResult PlayOne(float timeLimit = 240, const std::function<void(float)>& onRaceFrame = {});
    std::string SaveFilePath() const;
    engine::World& GetWorld() { return *world_; }

    // Steps one frame (the autopilot first), for callers that drive the loop themselves.
    void Frame();
    // Called after every frame with its time step (pictures, recordings).
    void SetFrameHook(std::function<void(float)> hook) { frameHook_ = std::move(hook); }

private:
    void Snapshot(RaceResult& r) const;
    engine::World* world_;
    float dt_;
    std::unique_ptr<Autopilot> pilot_;
    int coinsPicked_ = 0;
    std::function<void(float)> frameHook_;
};

// The standings and totals of a race as text, one line each.
std::string Describe(const RaceResult& r);

}  // namespace content
