// Drawing cost of a race-sized scene, offscreen through EGL: ~300 static objects in a few
// shared meshes and materials, racers whose blend shapes change every frame, a particle
// puff and the race UI. Reports milliseconds per frame (GPU work finished) and draw calls.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/HeadlessContext.h"
#include "platform/OffscreenTarget.h"
#include "platform/Renderer.h"

namespace {

using namespace engine;

struct RaceScene {
    World world;
    std::vector<SkinnedMeshRenderer*> racers;
    Text* coins = nullptr;

    RaceScene() {
        SceneObject& cam = world.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition({0, 7, -10});
        cam.GetTransform().LookAt({0, 1, 8});
        cam.AddComponent<Camera>([](Camera& c) { c.farClipPlane = 300; });
        world.CreateObject("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});
        RenderScene& rs = world.System<RenderScene>();
        rs.fog = true;
        rs.fogStart = 40;
        rs.fogEnd = 200;

        auto box = std::make_shared<Mesh>(MeshFactory::Box());
        auto sphere = std::make_shared<Mesh>(MeshFactory::Sphere(0.4f));
        auto coin = std::make_shared<Mesh>(MeshFactory::Cylinder(0.35f, 0.08f));
        auto material = [](Color c) {
            auto m = std::make_shared<Material>("M");
            m->SetColor(c);
            return m;
        };
        auto grass = material({0.45f, 0.8f, 0.3f, 1}), rock = material({0.55f, 0.42f, 0.3f, 1});
        auto food = material({1, 0.6f, 0.2f, 1}), gold = material({1, 0.85f, 0.1f, 1});
        auto add = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, Vec3 p, Vec3 s) {
            SceneObject& o = world.CreateObject("Prop");
            o.GetTransform().SetPosition(p);
            o.GetTransform().SetLocalScale(s);
            o.AddComponent<MeshRenderer>([&](MeshRenderer& r) {
                r.mesh = mesh;
                r.SetSharedMaterial(m);
            });
        };
        for (int i = 0; i < 20; ++i) {
            add(box, grass, {0, -0.5f, i * 16.0f}, {12, 1, 12});
            add(box, rock, {0, -2.5f, i * 16.0f}, {11, 3, 11});
        }
        for (int i = 0; i < 180; ++i) add(sphere, food, {(i % 3 - 1) * 3.0f, 0.6f, 4 + i * 1.7f}, Vec3(1));
        for (int i = 0; i < 80; ++i) add(coin, gold, {(i % 2) * 2.0f - 1, 0.8f, 10 + i * 3.5f}, Vec3(1));
        for (int i = 0; i < 8; ++i) {
            SceneObject& r = world.CreateObject("Racer");
            r.GetTransform().SetPosition({(i % 4) * 2.0f - 3, 0.7f, 2 + (i / 4) * 2.5f});
            racers.push_back(&r.AddComponent<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& s) {
                s.mesh = std::make_shared<Mesh>(MeshFactory::RoundedBody());
                s.SetSharedMaterial(material({0.1f * i, 0.3f, 1 - 0.1f * i, 1}));
            }));
        }
        SceneObject& puff = world.CreateObject("Puff");
        puff.GetTransform().SetPosition({0, 1, 3});
        puff.AddComponent<ParticleSystem>([](ParticleSystem& p) {
            p.rateOverTime = 60;
            p.startLifetime = 1.5f;
            p.startSize = 0.4f;
        });

        SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>([](CanvasScaler& s) {
            s.uiScaleMode = CanvasScaler::ScaleMode::SCALE_WITH_SCREEN_SIZE;
            s.referenceResolution = {1080, 1920};
        });
        auto element = [&](Vec2 anchor, Vec2 size, Vec2 offset) -> SceneObject& {
            SceneObject& o = world.CreateObject("Element", &canvas.GetTransform());
            auto& rt = o.AddComponent<RectTransform>();
            rt.SetAnchors(anchor, anchor);
            rt.SetSizeDelta(size);
            rt.SetAnchoredPosition(offset);
            return o;
        };
        element({0.5f, 1}, {700, 40}, {0, -150}).AddComponent<Image>([](Image& i) {
            i.type = Image::Type::FILLED;
            i.fillMethod = Image::FillMethod::HORIZONTAL;
            i.fillAmount = 0.4f;
        });
        coins = &element({1, 1}, {300, 80}, {-170, -60}).AddComponent<Text>([](Text& t) {
            t.text.assign(1, '0');
            t.fontSize = 56;
            t.alignment = Text::Alignment::MIDDLE_RIGHT;
        });
    }

    // The weight moves by 3 each frame and wraps at 100, so no frame repeats the shape before it.
    // The offset of 11 per racer keeps all eight different: in frame 40, racer 2 gets (120 + 22) %
    // 100 = 42. Weights are set before the tick so that it runs with the new ones.
    void Step(int frame) {
        for (std::size_t i = 0; i < racers.size(); ++i)
            racers[i]->SetBlendShapeWeight(0, static_cast<float>((frame * 3 + i * 11) % 100));
        // A fixed step ties the simulated time to the frame number, not to how fast the machine
        // draws.
        world.Tick(1.0f / 120.0f);
    }
};

void RenderRace(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string why;
    auto context = platform::HeadlessContext::Create(&why);
    if (!context) {
        state.SkipWithError(("no EGL context: " + why).c_str());
        return;
    }
    const int savedWidth = Screen::Width(), savedHeight = Screen::Height();
    Screen::SetSize(width, height);
    {
        RaceScene scene;
        platform::OffscreenTarget target(width, height, 4);
        platform::Renderer renderer;
        renderer.SetWater(-1.5f);
        int frame = 0;
        for (; frame < 5; ++frame) {  // warm up: uploads, glyphs, buffers at full size
            scene.Step(frame);
            target.Bind();
            renderer.Render(scene.world, width, height);
        }
        glFinish();
        double seconds = 0;
        for (auto _ : state) {
            scene.Step(frame++);
            const auto start = std::chrono::steady_clock::now();
            target.Bind();
            renderer.Render(scene.world, width, height);
            glFinish();  // count the GPU's work, not just the queueing of it
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        const platform::RenderStats& s = renderer.Stats();
        state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(state.iterations());
        state.counters["draw_calls"] = s.drawCalls;
        state.counters["mesh_draw_calls"] = s.meshDrawCalls;
        state.counters["objects_drawn"] = s.meshInstances;
        state.counters["triangles"] = s.triangles;
    }
    Screen::SetSize(savedWidth, savedHeight);
}

// Each Args pair is one run, read as width and height through range(0) and range(1). Real time is
// used because a thread waiting in glFinish may use little CPU time.
BENCHMARK(RenderRace)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
