// The game against its physics floor: a race's frames, and then the same race's physics as
// a plain Bullet program would run it (RawBulletWorld: the bodies, shapes and triggers the
// race built, its six racers pushed along the paths they took in the game, a ground ray per
// racer per step, the same 0.02 s step). Both are CPU time of this thread in one run, so
// their ratio holds on a busy machine.
#include <benchmark/benchmark.h>

#include <span>
#include <vector>

#include "HeadlessGame.h"
#include "RawBulletWorld.h"
#include "ThreadClock.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using bench::HeadlessGame;

// Right after each physics step of the game, where each racer has got to: one racer after
// the other, step after step, in room made beforehand, so that recording costs the game's
// side of the reading next to nothing.
class PathRecorder : public engine::WorldSystem {
public:
    explicit PathRecorder(engine::World&) {}
    int Order() const override { return -99; }  // just after the physics
    void FixedStep(float) override {
        if (!recording) return;
        // Straight from Bullet: reading the transforms would make their matrices, work the
        // game itself would not have done here.
        for (engine::Rigidbody* b : racers) {
            const btRigidBody* body = b->NativeBody();
            places.push_back(body ? body->getWorldTransform().getOrigin() : btVector3(0, 0, 0));
        }
    }
    std::size_t Steps() const { return racers.empty() ? 0 : places.size() / racers.size(); }
    std::span<const btVector3> Step(std::size_t i) const {
        return std::span<const btVector3>(places).subspan(i * racers.size(), racers.size());
    }
    bool recording = false;
    std::vector<engine::Rigidbody*> racers;
    std::vector<btVector3> places;
};

// The measured frames go through a function of their own, so that a profiler can collect them
// alone: valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*'
[[gnu::noinline]] void MeasuredFrame(HeadlessGame& game) { game.Runner().Frame(); }

constexpr float kWarmUp = 3;     // seconds of racing before the measured stretch
constexpr float kMeasured = 20;  // seconds of racing measured

void BM_GameOverRawBullet(benchmark::State& state) {
    double gameCpu = 0, rawCpu = 0, simulated = 0;
    int objects = 0, rays = 0;
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.RaceFor(kWarmUp)) {
            state.SkipWithError("the race did not begin");
            break;
        }
        auto& physics = game.GetWorld().System<engine::PhysicsWorld>();
        physics.SyncTransforms();
        bench::RawBulletWorld raw(physics.Bullet());
        auto& recorder = game.GetWorld().System<PathRecorder>();
        for (const btRigidBody* b : raw.Sources())
            recorder.racers.push_back(static_cast<engine::Rigidbody*>(b->getUserPointer()));
        recorder.places.reserve(static_cast<std::size_t>(kMeasured * 50 + 10) * recorder.racers.size());
        recorder.recording = true;

        const double gameStart = bench::ThreadCpuSeconds();
        int frames = 0;
        for (float t = 0; t < kMeasured && game.Racing(); t += HeadlessGame::kFrameTime, ++frames)
            MeasuredFrame(game);
        gameCpu += bench::ThreadCpuSeconds() - gameStart;
        recorder.recording = false;
        simulated += frames * HeadlessGame::kFrameTime;

        const float step = game.GetWorld().GetTime().FixedDeltaTime();
        const double rawStart = bench::ThreadCpuSeconds();
        for (std::size_t i = 0; i < recorder.Steps(); ++i) raw.Step(step, recorder.Step(i));
        rawCpu += bench::ThreadCpuSeconds() - rawStart;
        objects = raw.ObjectCount();
        rays = raw.GroundHits();
        state.SetIterationTime(bench::ThreadCpuSeconds() - gameStart);  // the measured part only
    }
    if (simulated <= 0) return;
    state.counters["game_ms_per_sim_s"] = gameCpu * 1e3 / simulated;
    state.counters["bullet_ms_per_sim_s"] = rawCpu * 1e3 / simulated;
    state.counters["game_over_bullet"] = gameCpu / rawCpu;
    state.counters["sim_s_per_cpu_s"] = simulated / gameCpu;
    state.counters["objects"] = objects;
    state.counters["ground_hits"] = rays;
}
BENCHMARK(BM_GameOverRawBullet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
