// A frame of the shipped race drawn offscreen through EGL, as the window draws it: the race
// scene built from the shipped content, 5 s into the first race, the game's frame and then
// the drawing of it at a phone's sizes. Reports the drawing's milliseconds (GPU work
// finished), the game's CPU milliseconds, the frames per second the two allow together, and
// the draw calls and triangles of the last frame and the most of either over the run.
// Arguments: width, height, and the pixel budget of the scene (the shipped 1024 x 1024, as the
// window draws, with up to 4x multisampling where it leaves room; or 0: the whole picture at
// full size without multisampling).
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "HeadlessGame.h"
#include "ThreadClock.h"
#include "content/scenes/RaceAssets.h"
#include "game/framework/FloatVariable.h"
#include "engine/input/Screen.h"
#include "platform/HeadlessContext.h"
#include "platform/OffscreenTarget.h"
#include "platform/Renderer.h"

namespace {

using bench::HeadlessGame;


// A headless GL context and the screen set to the picture's size for the scope's length
// (the screen size is process-wide: it is put back afterwards).
class DrawingScope {
public:
    DrawingScope(benchmark::State& state, int width, int height)
        : savedWidth_(engine::Screen::Width()), savedHeight_(engine::Screen::Height()) {
        std::string why;
        context_ = platform::HeadlessContext::Create(&why);
        if (!context_) state.SkipWithError(("no EGL context: " + why).c_str());
        engine::Screen::SetSize(width, height);
    }
    ~DrawingScope() { engine::Screen::SetSize(savedWidth_, savedHeight_); }
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;
    explicit operator bool() const { return context_ != nullptr; }

private:
    int savedWidth_, savedHeight_;
    std::unique_ptr<platform::HeadlessContext> context_;
};

void BM_RaceFrameDrawn(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const int budget = static_cast<int>(state.range(2));
    DrawingScope drawing(state, width, height);
    if (!drawing) return;
    {
        HeadlessGame game;
        game.GetWorld().SetSeen(true);  // drawn
        if (!game.RaceFor(5.0f)) {
            state.SkipWithError("the race did not begin");
            return;
        }
        platform::OffscreenTarget target(width, height, 0);
        platform::Renderer renderer;
        renderer.SetPixelBudget(budget);
        renderer.SetSamples(budget > 0 ? 4 : 0);
        renderer.SetWater(content::RaceScene::Assets(game.GetWorld()).waterLevel->Value() + 0.6f);
        for (int i = 0; i < 5; ++i) {  // warm up: uploads, glyphs, buffers at full size
            game.Runner().Frame();
            target.Bind();
            renderer.Render(game.GetWorld(), width, height);
        }
        glFinish();
        double drawSeconds = 0, gameSeconds = 0;
        int maxTriangles = 0, maxCalls = 0, maxMeshCalls = 0, maxUiCalls = 0;  // the budget: 30,000 triangles and 40 draw calls
        for (auto _ : state) {
            const double cpu = bench::ThreadCpuSeconds();
            game.Runner().Frame();
            gameSeconds += bench::ThreadCpuSeconds() - cpu;
            const auto start = std::chrono::steady_clock::now();
            target.Bind();
            renderer.Render(game.GetWorld(), width, height);
            glFinish();  // count the GPU's work, not just the queueing of it
            drawSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            maxTriangles = std::max(maxTriangles, renderer.Stats().triangles);
            maxCalls = std::max(maxCalls, renderer.Stats().drawCalls);
            maxMeshCalls = std::max(maxMeshCalls, renderer.Stats().meshDrawCalls);
            maxUiCalls = std::max(maxUiCalls, renderer.Stats().uiDrawCalls);
        }
        const auto n = static_cast<double>(state.iterations());
        const platform::RenderStats& s = renderer.Stats();
        state.counters["draw_ms"] = drawSeconds * 1e3 / n;
        state.counters["game_ms"] = gameSeconds * 1e3 / n;
        state.counters["fps"] = n / (drawSeconds + gameSeconds);
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["max_draw_calls"] = maxCalls;
        state.counters["mesh_draw_calls"] = s.meshDrawCalls;
        state.counters["max_mesh_draw_calls"] = maxMeshCalls;
        state.counters["ui_draw_calls"] = s.uiDrawCalls;
        state.counters["max_ui_draw_calls"] = maxUiCalls;
        state.counters["objects_drawn"] = s.meshInstances;
        state.counters["triangles"] = s.triangles;
        state.counters["max_triangles"] = maxTriangles;
        state.counters["particles"] = s.particles;
        state.counters["scene_width"] = renderer.SceneSize().width;
        state.counters["scene_height"] = renderer.SceneSize().height;
        state.counters["scene_samples"] = renderer.SceneSize().samples;
    }
}
BENCHMARK(BM_RaceFrameDrawn)
    ->Args({540, 960, 1048576})
    ->Args({1080, 2340, 1048576})
    ->Args({1170, 2532, 1048576})
    ->Args({1080, 2340, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(120);

// The budget over a whole race, not a moment of it: every other frame of the first race is
// drawn at 540 x 960 from the tap on "Tap to play" to the finish screen, and the most draw
// calls and triangles of any of them are reported, with the second of the race they came at.
void BM_RaceFrameBudget(benchmark::State& state) {
    constexpr int kWidth = 540, kHeight = 960;
    DrawingScope drawing(state, kWidth, kHeight);
    if (!drawing) return;
    for (auto _ : state) {
        HeadlessGame game;
        game.GetWorld().SetSeen(true);  // drawn
        platform::OffscreenTarget target(kWidth, kHeight, 4);
        platform::Renderer renderer;
        renderer.SetWater(content::RaceScene::Assets(game.GetWorld()).waterLevel->Value() + 0.6f);
        int maxTriangles = 0, maxCalls = 0, frames = 0;
        float callsAt = 0, trianglesAt = 0;
        for (int i = 0; i < 600 && !game.Racing(); ++i) game.Runner().Frame();
        for (int frame = 0; frame < 60 * 120 && game.Racing(); ++frame) {
            game.Runner().Frame();
            if (frame % 2) continue;
            if (getenv("SNACK_RUNS")) fprintf(stderr, "FRAME %d\n", frame);
            target.Bind();
            renderer.Render(game.GetWorld(), kWidth, kHeight);
            ++frames;
            const platform::RenderStats& s = renderer.Stats();
            const float second = static_cast<float>(frame) * HeadlessGame::kFrameTime;
            if (s.drawCalls > maxCalls) maxCalls = s.drawCalls, callsAt = second;
            if (s.triangles > maxTriangles) maxTriangles = s.triangles, trianglesAt = second;
        }
        glFinish();
        state.counters["frames_drawn"] = frames;
        state.counters["max_draw_calls"] = maxCalls;
        state.counters["max_draw_calls_at_s"] = callsAt;
        state.counters["max_triangles"] = maxTriangles;
        state.counters["max_triangles_at_s"] = trianglesAt;
    }
}
BENCHMARK(BM_RaceFrameBudget)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
