// Steady racing on the first shipped course and on copies of it laid end to end (two and
// four times as long, with as many islands, items and checkpoints per metre): the cost of a
// frame should follow what is near the racers, not the length of the course. Reports CPU
// milliseconds per frame for each length and the ratio of the longest to the shipped one.
#include <benchmark/benchmark.h>

#include <string>

#include "HeadlessGame.h"
#include "ThreadClock.h"
#include "content/Content.h"
#include "engine/curve/CurveMath.h"

namespace {

using bench::HeadlessGame;

// The first level, its course repeated `times` times end to end along curve 0.
content::RaceContent Stretched(int times) {
    content::RaceContent c = content::RaceContent::Load(content::ContentDirectory());
    content::LevelData level = c.levels.front();
    std::vector<engine::CurvePoint> points;
    for (const engine::Vec3& p : level.curves[0]) points.push_back({p, {}, {}});
    engine::CurveMath math;
    math.Build(points, false);
    const float length = math.Length();
    const engine::Vec3 shift = level.curves[0].back() - level.curves[0].front();
    content::LevelData out = level;
    // Curves: every copy after the first starts where the one before ended.
    for (std::size_t i = 0; i < level.curves.size(); ++i) {
        out.curves[i] = level.curves[i];
        for (int k = 1; k < times; ++k)
            for (std::size_t j = 1; j < level.curves[i].size(); ++j)
                out.curves[i].push_back(level.curves[i][j] + shift * static_cast<float>(k));
    }
    auto repeat = [&](auto& list, const auto& original, auto move) {
        for (int k = 1; k < times; ++k)
            for (auto item : original) list.push_back(move(item, length * static_cast<float>(k)));
    };
    repeat(out.ground, level.ground, [](content::GroundRun g, float d) { return g.from += d, g.to += d, g; });
    repeat(out.food, level.food, [](content::ItemRow r, float d) { return r.from += d, r.to += d, r; });
    repeat(out.coins, level.coins, [](content::ItemRow r, float d) { return r.from += d, r.to += d, r; });
    repeat(out.checkpoints, level.checkpoints, [](float cp, float d) { return cp + d; });
    out.finish = level.finish + length * static_cast<float>(times - 1);
    out.name = level.name + "x" + std::to_string(times);
    c.levels = {out};
    return c;
}

constexpr int kFrames = 600;

double CpuMsPerFrame(int times) {
    HeadlessGame game(Stretched(times));
    if (!game.RaceFor(5.0f)) return -1;
    const double start = bench::ThreadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) game.Runner().Frame();
    const double ms = (bench::ThreadCpuSeconds() - start) * 1e3 / kFrames;
    return game.Racing() ? ms : -1;
}

void BM_CourseLength(benchmark::State& state) {
    double x1 = 0, x2 = 0, x4 = 0;
    int runs = 0;
    for (auto _ : state) {
        x1 += CpuMsPerFrame(1);
        x2 += CpuMsPerFrame(2);
        x4 += CpuMsPerFrame(4);
        ++runs;
    }
    if (x1 <= 0 || x2 <= 0 || x4 <= 0) {
        state.SkipWithError("a race ended within the counted frames");
        return;
    }
    state.counters["ms_per_frame_x1"] = x1 / runs;
    state.counters["ms_per_frame_x2"] = x2 / runs;
    state.counters["ms_per_frame_x4"] = x4 / runs;
    state.counters["x4_over_x1"] = x4 / x1;
}
BENCHMARK(BM_CourseLength)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
