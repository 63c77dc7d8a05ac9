#pragma once
#include <memory>

#include "content/RaceRunner.h"
#include "engine/core/World.h"
#include "testing/TempDataFolder.h"

namespace bench {

// A fresh game in a data folder of its own, so the player's save is never read or written,
// and the same random draws every time. One at a time: the data folder is the process's.
// Nobody sees its world, as in a headless run: a benchmark that draws says it is seen.
class HeadlessGame {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    HeadlessGame();  // the shipped content
    explicit HeadlessGame(content::RaceContent content);

    content::RaceRunner& Runner() { return *runner_; }
    engine::World& GetWorld() { return *world_; }
    bool Racing();
    // Frames until the race has begun and then `seconds` of racing; false if it never began.
    bool RaceFor(float seconds);

private:
    testing_support::TempDataFolder data_{"bench", 7};  // first: it outlives the world
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<content::RaceRunner> runner_;
};

}  // namespace bench
