#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace content {

// A run of ground laid along the course: an island from one distance to another along the
// main curve. The gaps between runs are water that racers must fly over.
struct GroundRun {
    float from = 0;     // metres along curve 0
    float to = 0;
    float width = 10;   // metres across the course
    float depth = 3;    // metres from the grass top down to the island's base
};

// Items set out along the course: every `every` metres from `from` to `to`, once per lane.
struct ItemRow {
    float from = 0;
    float to = 0;
    float every = 4;                 // metres between items; 0 = a single item at `from`
    std::vector<float> lanes{0.0f};  // metres to the right of the course (negative: left)
    float height = 0.8f;             // metres above the ground
};

// One level as authored in content/levels/*.json.
struct LevelData {
    std::string name;                            // template name, shown by --print-levels
    bool first = false;  // one of the levels played first, in file-name order; the others are shuffled
    std::string file;                            // where it was read from
    std::vector<std::vector<engine::Vec3>> curves;  // control points; curve 0 is the main course
    std::vector<GroundRun> ground;
    std::vector<ItemRow> food;
    std::vector<ItemRow> coins;
    std::vector<float> checkpoints;  // metres along curve 0, in course order
    float finish = 0;                // metres along curve 0 of the finish line
    engine::Color grass{0.45f, 0.8f, 0.3f, 1};
    engine::Color rock{0.55f, 0.42f, 0.3f, 1};
};

}  // namespace content
