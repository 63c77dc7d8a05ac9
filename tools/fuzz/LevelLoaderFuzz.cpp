// Fuzzes the level loader: the input bytes are read as a level file. The loader either
// refuses them with an engine::Error or returns a level that keeps its promises: every value
// finite, inside LevelLimits, and a course that can be raced (ground from the start to the
// finish with no water too wide, food before the first water, a bounded number of items).
//
// Build and run with scripts/fuzz.sh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

using namespace content;
using L = LevelLimits;

namespace {

// Aborts instead of returning an error, so that the fuzzer records the input as a crash. Unlike
// assert it also works in builds with NDEBUG.
void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "level loader check failed: %s\n", what);
    std::abort();
}

bool Finite(float v) { return std::isfinite(v); }

// Checks one row of food or coins and adds its items to the running total, which CheckLevel
// compares with the limit after both lists.
void CheckRow(const ItemRow& row, float length, double& items) {
    Check(Finite(row.from) && Finite(row.to) && Finite(row.every) && Finite(row.height), "row values finite");
    Check(row.from <= row.to, "row in order");
    Check(row.from >= -L::kMargin && row.to <= length + L::kMargin, "row on the course");
    // A spacing of 0 stands for a single item per lane; the lower limit on other spacings keeps
    // the division below from giving huge counts.
    Check(row.every == 0 || row.every >= L::kMinEvery, "row spacing");
    Check(!row.lanes.empty() && row.lanes.size() <= static_cast<std::size_t>(L::kMaxLanes), "lane count");
    for (float lane : row.lanes) Check(Finite(lane) && std::abs(lane) <= L::kMaxLane, "lane offset");
    Check(row.height >= 0 && row.height <= L::kMaxHeight, "row height");
    // A row from 10 to 20 with an item every 4 has floor(2.5) + 1 = 3 per lane, so 6 on two lanes.
    // The total is a double, which cannot overflow as an int could.
    items += (row.every > 0 ? std::floor((row.to - row.from) / row.every) + 1 : 1) * row.lanes.size();
}

void CheckLevel(const LevelData& level) {
    Check(!level.name.empty(), "a name");
    Check(!level.curves.empty() && level.curves.size() <= static_cast<std::size_t>(L::kMaxCurves), "curve count");
    for (const auto& curve : level.curves) {
        Check(curve.size() >= 2 && curve.size() <= static_cast<std::size_t>(L::kMaxPointsPerCurve), "point count");
        for (std::size_t i = 0; i < curve.size(); ++i) {
            for (float v : {curve[i].x, curve[i].y, curve[i].z})
                Check(Finite(v) && std::abs(v) <= L::kMaxCoordinate, "point within bounds");
            if (i > 0) Check(curve[i] != curve[i - 1], "no repeated point");
        }
    }
    const float length = level.courseLength;
    // No Finite call is needed: NaN fails both comparisons and infinity fails the upper one.
    Check(length >= L::kMinCourse && length <= L::kMaxCourse, "course length");
    Check(Finite(level.finish) && level.finish > 0 && level.finish <= length, "finish on the course");
    // Starting from 0 makes the first checkpoint lie beyond the start, and the strict comparison
    // refuses duplicates.
    float last = 0;
    for (float c : level.checkpoints) {
        Check(Finite(c) && c > last && c < level.finish, "checkpoints in order before the finish");
        last = c;
    }
    Check(!level.ground.empty() && level.ground.size() <= static_cast<std::size_t>(L::kMaxGroundRuns), "ground count");
    // Sorted in a copy, since the level is const and its runs may come in any order; the walk
    // below needs them by their start.
    std::vector<GroundRun> runs = level.ground;
    std::sort(runs.begin(), runs.end(), [](const GroundRun& a, const GroundRun& b) { return a.from < b.from; });
    for (const GroundRun& g : runs) {
        Check(Finite(g.from) && Finite(g.to) && g.from < g.to, "ground in order");
        Check(g.from >= -L::kMargin && g.to <= length + L::kMargin, "ground on the course");
        Check(g.width >= L::kMinWidth && g.width <= L::kMaxWidth && g.depth > 0 && g.depth <= L::kMaxDepth,
              "ground size");
    }
    Check(runs.front().from <= 0, "ground at the start");
    // reach is how far the ground extends so far, and firstWater stays at -1 until a gap is met.
    // With runs 0 to 50, 40 to 60 and 70 to 200 and the finish at 150, reach goes from 50 to 60,
    // the gap of 10 sets firstWater to 60, and reach ends at 200.
    float reach = runs.front().to, firstWater = -1;
    for (const GroundRun& g : runs) {
        // Gaps past the finish are never raced, so they are not measured.
        if (reach >= level.finish) break;
        if (g.from > reach) {
            if (firstWater < 0) firstWater = reach;
            Check(g.from - reach <= L::kMaxWater, "water narrow enough to fly over");
        }
        // A run can lie wholly inside an earlier one, and taking its end as it is would move reach
        // backwards.
        reach = std::max(reach, g.to);
    }
    Check(reach >= level.finish, "ground up to the finish");
    double items = 0;
    for (const ItemRow& row : level.food) CheckRow(row, length, items);
    for (const ItemRow& row : level.coins) CheckRow(row, length, items);
    Check(items <= L::kMaxItems, "item count");
    if (firstWater >= 0)
        Check(std::any_of(level.food.begin(), level.food.end(), [&](const ItemRow& r) { return r.from < firstWater; }),
              "food before the first water");
    for (const engine::Color& c : {level.grass, level.rock})
        for (float v : {c.r, c.g, c.b, c.a}) Check(v >= 0 && v <= 1, "colours from 0 to 1");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initializer runs once per process, so the console log is switched off on the first
    // input and stays off.
    static bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    // Built with an explicit size, so zero bytes inside the input reach the parser instead of
    // ending the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelData level;
    try {
        level = LevelFile::Parse(text, "fuzz.json");
    } catch (const engine::Error&) {
        return 0;  // refused with a message: a promise kept
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Parse threw something else than a refusal: %s\n", e.what());
        std::abort();
    }
    CheckLevel(level);
    try {
        // A refusal is a valid answer here too and is ignored; an exception of another type is not
        // caught and still ends the run.
        LevelFile::CheckWater(level, -4);
    } catch (const engine::Error&) {
    }
    return 0;
}
