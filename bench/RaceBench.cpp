// Whole headless races of the shipped levels, played by the autopilot at 60 frames per
// second: the cost of the game's own frame without drawing. Reports wall time per simulated
// second and per frame, and, for steady racing, heap allocations and bytes per frame: those
// made through operator new, and the blocks Bullet takes from malloc past its recycling.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "HeadlessGame.h"
#include "ThreadClock.h"
#include "engine/physics/BulletAllocator.h"
#include "testing/AllocationCount.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::HeadlessGame;
constexpr float kFrameTime = HeadlessGame::kFrameTime;

// One whole race per iteration, from the menu through the finish back to the next menu; the
// iterations go on to the next levels. Set-up (loading content, building the scene) is not
// timed. Allocations are counted in every frame of racing after its first 5 s that ends
// still racing (the finish itself is not steady racing), over all the races.
void BM_FullRace(benchmark::State& state) {
    HeadlessGame game;
    long long frames = 0;
    game.Runner().SetFrameHook([&frames](float) { ++frames; });
    double wallSeconds = 0, cpuSeconds = 0;
    double raceSeconds = 0;
    long long racingFrames = 0, racingAllocs = 0, racingBytes = 0, racingPhysics = 0;
    long long physicsBefore = 0;
    auto onRaceFrame = [&](float raceTime) {
        testing_support::AllocationTotals counts = testing_support::EndAllocationCount();
        const long long physics = engine::BulletAllocator::SystemAllocations();
        if (raceTime > 5.0f + kFrameTime && game.Racing()) {
            ++racingFrames;
            racingAllocs += counts.allocations;
            racingBytes += counts.bytes;
            racingPhysics += physics - physicsBefore;
        }
        physicsBefore = physics;
        if (raceTime >= 5.0f && game.Racing()) testing_support::BeginAllocationCount();
    };
    for (auto _ : state) {
        auto begin = Clock::now();
        const double cpuBegin = bench::ThreadCpuSeconds();
        content::RaceResult r = game.Runner().PlayOne(240, onRaceFrame);
        testing_support::EndAllocationCount();
        cpuSeconds += bench::ThreadCpuSeconds() - cpuBegin;
        wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        raceSeconds += r.raceSeconds;
        benchmark::DoNotOptimize(r);
    }
    const double simulated = static_cast<double>(frames) * kFrameTime;
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["race_s"] = benchmark::Counter(raceSeconds, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms_per_sim_s"] = wallSeconds * 1e3 / simulated;
    state.counters["ms_per_frame"] = wallSeconds * 1e3 / static_cast<double>(frames);
    state.counters["sim_s_per_cpu_s"] = simulated / cpuSeconds;
    if (racingFrames > 0) {
        state.counters["racing_allocs_per_frame"] = static_cast<double>(racingAllocs) / static_cast<double>(racingFrames);
        state.counters["racing_bytes_per_frame"] = static_cast<double>(racingBytes) / static_cast<double>(racingFrames);
        state.counters["racing_physics_mallocs_per_frame"] =
            static_cast<double>(racingPhysics) / static_cast<double>(racingFrames);
    }
}
BENCHMARK(BM_FullRace)->Unit(benchmark::kMillisecond)->Iterations(6);

// Steady racing: after 5 s of the first level's race, `frames` frames, timed and with every
// heap allocation on this thread counted.
void BM_SteadyRacing(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    long long allocs = 0, bytes = 0, physics = 0, counted = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<HeadlessGame>();
        if (!game->RaceFor(5.0f)) {
            state.SkipWithError("the race did not begin");
            break;
        }
        state.ResumeTiming();
        const long long physicsBefore = engine::BulletAllocator::SystemAllocations();
        auto begin = Clock::now();
        testing_support::BeginAllocationCount();
        for (int i = 0; i < frames; ++i) game->Runner().Frame();
        testing_support::AllocationTotals counts = testing_support::EndAllocationCount();
        physics += engine::BulletAllocator::SystemAllocations() - physicsBefore;
        wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
        state.PauseTiming();
        if (!game->Racing()) {
            state.SkipWithError("the race ended within the counted frames");
            break;
        }
        allocs += counts.allocations;
        bytes += counts.bytes;
        counted += frames;
        game.reset();
        state.ResumeTiming();
    }
    if (counted == 0) return;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(counted);
    state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(counted);
    state.counters["physics_mallocs_per_frame"] = static_cast<double>(physics) / static_cast<double>(counted);
    state.counters["ms_per_frame"] = wallSeconds * 1e3 / static_cast<double>(counted);
}
BENCHMARK(BM_SteadyRacing)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
