// A steady race frame must not touch the heap: count the allocations made by drawing and
// sound once everything has been seen once.
#include <gtest/gtest.h>

#include "GlFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AudioOutput.h"
#include "testing/AllocationCount.h"

using namespace platform_test;
using engine::Vec3;

namespace {

class SteadyFrameTest : public GlTest {};

TEST_F(SteadyFrameTest, DrawingAndSoundDoNotAllocateOnceWarm) {
    if (!testing_support::AllocationCountingAvailable())
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    MakeCamera({0, 5, -10}, {0, 0, 5});
    MakeSun();
    auto box = BoxMesh();
    auto sphere = std::make_shared<engine::Mesh>(engine::MeshFactory::Sphere(0.4f, 8, 6));
    auto grass = Colored({0.4f, 0.8f, 0.3f, 1}), food = Colored({1, 0.6f, 0.2f, 1});
    for (int i = 0; i < 10; ++i) MakeBox({0, -0.5f, i * 5.0f}, box, grass).GetTransform().SetLocalScale({8, 1, 5});
    for (int i = 0; i < 40; ++i) MakeBox({(i % 3 - 1) * 2.0f, 0.5f, i * 1.2f}, sphere, food);
    std::vector<engine::SkinnedMeshRenderer*> racers;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& r = world_.CreateObject("Racer");
        r.GetTransform().SetPosition({i * 2.0f - 2, 1.5f, 1});
        racers.push_back(&r.AddComponent<engine::SkinnedMeshRenderer>([&](engine::SkinnedMeshRenderer& s) {
            s.mesh = std::make_shared<engine::Mesh>(engine::MeshFactory::RoundedBody());
            s.SetSharedMaterial(Colored({0, 0, 1, 1}));
        }));
    }
    world_.CreateObject("Line").AddComponent<engine::LineRenderer>([](engine::LineRenderer& l) {
        l.SetPositions({{-3, 0.2f, 0}, {0, 0.2f, 3}, {3, 0.2f, 0}});
    });
    world_.CreateObject("Puff").AddComponent<engine::ParticleSystem>([](engine::ParticleSystem& p) {
        p.rateOverTime = 100;  // a steady stream: as many born as die
        p.startLifetime = 0.2f;
    });
    engine::SceneObject& canvas = world_.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& label = world_.CreateObject("Coins", &canvas.GetTransform());
    label.AddComponent<engine::RectTransform>().SetSizeDelta({60, 20});
    label.AddComponent<engine::Text>([](engine::Text& t) { t.text = "12"; });
    engine::SceneObject& bar = world_.CreateObject("Bar", &canvas.GetTransform());
    bar.AddComponent<engine::RectTransform>().SetSizeDelta({80, 10});
    auto& fill = bar.AddComponent<engine::Image>([](engine::Image& i) {
        i.type = engine::Image::Type::FILLED;
        i.fillMethod = engine::Image::FillMethod::RADIAL_360;
    });
    renderer_->SetWater(-1);

    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::AudioOutput audio;
    auto& clip = world_.CreateAsset<engine::AudioClip>("fart", [](engine::AudioClip& c) { c.duration = 0.65f; });
    auto& speaker = world_.CreateObject("Speaker").AddComponent<engine::AudioSource>([&](engine::AudioSource& s) {
        s.clip = &clip;
        s.loop = true;
    });

    long long allocations = 0;
    auto frame = [&](int n, bool count) {
        for (std::size_t i = 0; i < racers.size(); ++i)
            racers[i]->SetBlendShapeWeight(0, static_cast<float>((n * 7 + i * 20) % 100));
        fill.fillAmount = static_cast<float>(n % 10) / 10.0f;
        speaker.volume = static_cast<float>(n % 4) / 4.0f;
        world_.Tick(1.0f / 60.0f);
        if (count) testing_support::BeginAllocationCount();
        target_->Bind();
        renderer_->Render(world_, kWidth, kHeight);
        audio.Update(world_);
        if (count) allocations += testing_support::EndAllocationCount().allocations;
    };
    for (int n = 0; n < 20; ++n) frame(n, false);
    for (int n = 20; n < 40; ++n) frame(n, true);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(renderer_->Stats().blendShapeUploads, 0) << "the racers were deformed in the counted frames";
    EXPECT_GT(renderer_->Stats().particles, 0);
}

}  // namespace
