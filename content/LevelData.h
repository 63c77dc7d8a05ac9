#pragma once
#include <string>
#include <vector>

#include "content/ThemeData.h"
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

// What a level must keep to for a race on it to be played and won, with room for the
// levels' authors; a file that breaks one of them is refused. Metres unless said.
struct LevelLimits {
    static constexpr int kMaxCurves = 16;
    static constexpr int kMaxPointsPerCurve = 1000;
    static constexpr float kMaxCoordinate = 10000;  // of a curve point, each axis
    static constexpr float kMinCourse = 20;         // length of curve 0
    static constexpr float kMaxCourse = 2000;       // a few minutes of running
    static constexpr float kMaxGround = 4000;       // all runs of ground together (their meshes are built whole)
    static constexpr float kMargin = 20;            // ground and items may reach this far before 0 or past the end
    static constexpr int kMaxGroundRuns = 200;
    // Of a ground run: a racer at its biggest is about 1.5 m across and needs room to steer.
    static constexpr float kMinWidth = 4, kMaxWidth = 100;
    // Radius of the tightest bend of the course from the start to the finish: a racer at full
    // speed (15 m/s) turns about 70 degrees a second, so it cannot follow a tighter one.
    static constexpr float kMinBendRadius = 12;
    static constexpr float kMaxDepth = 100;
    static constexpr float kMaxWater = 30;          // widest stretch of water between the start and the finish
    static constexpr float kAboveWater = 1;         // the ground stands at least this high over the water
    static constexpr int kMaxRows = 500;            // food rows, and coin rows
    static constexpr float kMinEvery = 0.5f;        // closest spacing of items in a row (0: a single item)
    static constexpr int kMaxLanes = 9;
    static constexpr float kMaxLane = 50;           // sideways offset of a lane
    static constexpr float kMaxHeight = 20;         // of an item over the ground
    static constexpr int kMaxItems = 5000;          // food and coins of a level, every lane counted
    static constexpr int kMaxCheckpoints = 100;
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
    float courseLength = 0;          // metres, the length of curve 0 (worked out on reading)
    engine::Color grass{0.45f, 0.8f, 0.3f, 1};
    engine::Color rock{0.55f, 0.42f, 0.3f, 1};   // the islands' sides
    engine::Color base{0.44f, 0.34f, 0.25f, 1};  // their bases, from the theme
    std::string theme = "meadow";  // its look, by name in content/themes.json
    ThemeData look;                // that theme, as the content read it
    float difficulty = -1;  // 0 (first level) to 1 (hardest), as the level generator set it; -1: not given
};

}  // namespace content
