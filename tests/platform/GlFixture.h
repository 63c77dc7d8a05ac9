/*
 * Gives drawing tests a small world, an offscreen target and a renderer, all on one headless GL
 * context shared by the program. A test builds its scene with the Make helpers, calls Frame to
 * tick, draw and copy the picture into pixels_, and then examines that copy through At, Centre or
 * Count. The helpers that read pixels need a Frame first, as pixels_ starts empty. Without a
 * context the tests are skipped rather than failed.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "platform/HeadlessContext.h"
#include "platform/OffscreenTarget.h"
#include "platform/Renderer.h"

namespace platform_test {

// One headless GL context for every drawing test of the program, made on first use.
inline platform::HeadlessContext* SharedContext(std::string* why) {
    // Declared before the context because Create writes its reason here. Both are set up once, so
    // a failed creation is not tried again and later callers get null with the same reason.
    static std::string error;
    static std::unique_ptr<platform::HeadlessContext> context = platform::HeadlessContext::Create(&error);
    if (why) *why = error;
    // Done on each call, since GL commands go to whichever context is current on the thread.
    if (context) context->MakeCurrent();
    return context.get();
}

// Channels from 0 to 255, held as int so that they print as numbers and not as characters.
struct Rgba {
    int r, g, b, a;
};

// A world drawn offscreen at a small size. The screen size is process-wide state: it is
// set to the target's and put back afterwards.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 96, kHeight = 128;

    void SetUp() override {
        std::string why;
        if (!SharedContext(&why)) GTEST_SKIP() << "No headless OpenGL ES 3 context through EGL: " << why;
        // Saved after the skip above, so a skipped test keeps savedWidth_ at 0 and TearDown leaves
        // the screen size alone.
        savedWidth_ = engine::Screen::Width();
        savedHeight_ = engine::Screen::Height();
        engine::Screen::SetSize(kWidth, kHeight);
        target_ = std::make_unique<platform::OffscreenTarget>(kWidth, kHeight, 4);
        renderer_ = std::make_unique<platform::Renderer>();
    }
    void TearDown() override {
        // Released while the shared context still exists; it is a static and outlives the fixture.
        renderer_.reset();
        target_.reset();
        if (savedWidth_) engine::Screen::SetSize(savedWidth_, savedHeight_);
    }

    // A camera at `position` looking at `target`.
    engine::Camera& MakeCamera(const engine::Vec3& position = {0, 1, -6}, const engine::Vec3& lookAt = {0, 1, 0}) {
        engine::SceneObject& o = world_.CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(position);
        o.GetTransform().LookAt(lookAt);
        // This blue comes out near (51, 102, 230), which Reddish rejects, so bare background is
        // not counted as a red object.
        return o.AddComponent<engine::Camera>([](engine::Camera& c) { c.backgroundColor = {0.2f, 0.4f, 0.9f, 1}; });
    }
    void MakeSun() {
        engine::SceneObject& o = world_.CreateObject("Sun");
        o.GetTransform().SetEulerAngles({50, 30, 0});
        o.AddComponent<engine::Light>();
    }
    static std::shared_ptr<engine::Material> Colored(const engine::Color& c) {
        auto m = std::make_shared<engine::Material>("Colored");
        m->SetColor(c);
        return m;
    }
    // The pointers are taken by value and moved into the renderer, so a test can pass one mesh or
    // material to several boxes.
    engine::MeshRenderer& MakeBox(const engine::Vec3& position, std::shared_ptr<engine::Mesh> mesh,
                                  std::shared_ptr<engine::Material> material) {
        engine::SceneObject& o = world_.CreateObject("Box");
        o.GetTransform().SetPosition(position);
        return o.AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = std::move(mesh);
            r.SetSharedMaterial(std::move(material));
        });
    }
    static std::shared_ptr<engine::Mesh> BoxMesh(const engine::Vec3& size = engine::Vec3(1)) {
        return std::make_shared<engine::Mesh>(engine::MeshFactory::Box(size));
    }

    // Ticks the world once and draws it.
    void Frame(float dt = 1.0f / 60.0f) {
        world_.Tick(dt);
        // The target must be bound before Render, or the drawing would go to another framebuffer
        // than the one read back.
        target_->Bind();
        renderer_->Render(world_, kWidth, kHeight);
        target_->ReadPixels(pixels_);
    }
    // x from the left, y from the bottom.
    Rgba At(int x, int y) const {
        // Four bytes a pixel, rows from the bottom: At(1, 2) starts at (2 * 96 + 1) * 4 = 772.
        // There is no range check, so x and y must lie inside the target.
        const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    Rgba Centre() const { return At(kWidth / 2, kHeight / 2); }
    template <class F>
    int Count(F&& pick, int x0 = 0, int y0 = 0, int x1 = kWidth, int y1 = kHeight) const {
        // x1 and y1 are exclusive, so the defaults cover all 96 * 128 = 12288 pixels.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pick(At(x, y)) ? 1 : 0;
        return n;
    }
    static bool Near(const Rgba& p, const engine::Color& c, int tolerance = 4) {
        // Adding 0.5 before the cast rounds to nearest: 0.4 becomes 102, and the default tolerance
        // accepts 98 to 106. Alpha is not compared.
        auto close = [&](int v, float f) { return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= tolerance; };
        return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
    }
    // Asks for a lead over green and blue rather than an exact colour, so shaded reds count: (200,
    // 130, 50) passes, (200, 140, 50) does not.
    static bool Reddish(const Rgba& p) { return p.r > 120 && p.r > p.g + 60 && p.r > p.b + 60; }

    engine::World world_;
    std::unique_ptr<platform::OffscreenTarget> target_;
    std::unique_ptr<platform::Renderer> renderer_;
    std::vector<std::uint8_t> pixels_;
    int savedWidth_ = 0, savedHeight_ = 0;
};

// Lives in Rgba's own namespace so that gtest finds it and prints the channels when a check fails.
inline ::std::ostream& operator<<(::std::ostream& os, const Rgba& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

}  // namespace platform_test
