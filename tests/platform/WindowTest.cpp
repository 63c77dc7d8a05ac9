#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "platform/AudioOutput.h"
#include "platform/Renderer.h"
#include "platform/Window.h"

namespace {

// Counts the pause notifications its object receives.
class PauseProbe : public engine::Component {
public:
    int paused = 0, resumed = 0;
    // The conditional picks one of the two counters itself, not a copy, and the increment applies
    // to that one.
    void OnApplicationPause(bool p) override { (p ? paused : resumed)++; }
};

// A real window under X (run the tests with xvfb-run to see it); skipped without a display.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run for the window test";
        // The final 0 keeps a driver that the environment already names; the dummy is just the
        // fallback.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        try {
            window_ = std::make_unique<platform::Window>();
        } catch (const std::exception& e) {
            // TearDown still runs after a skip here; resetting the empty pointers does nothing.
            GTEST_SKIP() << e.what();
        }
        renderer_ = std::make_unique<platform::Renderer>();
        engine::SceneObject& camera = world_.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        probe_ = &camera.AddComponent<PauseProbe>();
    }
    void TearDown() override {
        // The renderer goes before the window, the reverse of the order in SetUp.
        renderer_.reset();
        window_.reset();
    }
    // SDL copies the event into its queue, so passing a local one is fine.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void PushFinger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // A fixed id makes the down and motion events belong to one finger.
        e.tfinger.fingerId = 5;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(window_->Handle());
        Push(e);
    }

    engine::World world_;
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::Renderer> renderer_;
    PauseProbe* probe_ = nullptr;
};

TEST_F(WindowTest, RunsFramesWithTouchesPausesInTheBackgroundAndClosesCleanly) {
    platform::AudioOutput audio;
    EXPECT_EQ(engine::Screen::Width(), window_->DrawableWidth());
    EXPECT_EQ(engine::Screen::Height(), window_->DrawableHeight());
    EXPECT_LT(window_->DrawableWidth(), window_->DrawableHeight()) << "portrait";
    world_.GetTime().SetVSyncCount(0);
    world_.GetTime().SetTargetFrameRate(120);

    engine::InputSystem& input = world_.System<engine::InputSystem>();
    input.simulateTouchWithMouse = false;
    PushFinger(SDL_FINGERDOWN, 0.5f, 0.25f);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_, &audio));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::BEGAN);
    EXPECT_NEAR(input.GetTouch(0).position.y, window_->DrawableHeight() * 0.75f, 1.0f);
    EXPECT_GE(renderer_->Stats().drawCalls, 1);

    PushFinger(SDL_FINGERMOTION, 0.6f, 0.3f);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_, &audio));
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::MOVED);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_, &audio));
    EXPECT_TRUE(world_.IsApplicationPaused());
    EXPECT_EQ(probe_->paused, 1);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_, &audio));
    EXPECT_EQ(input.TouchCount(), 0) << "the touch was cancelled when focus went";
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_, &audio));
    EXPECT_FALSE(world_.IsApplicationPaused());
    EXPECT_EQ(probe_->resumed, 1);
    // A hidden page gets no frames: hidden and shown again arrive together, and still pause.
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_, &audio));
    EXPECT_EQ(probe_->paused, 2);
    EXPECT_EQ(probe_->resumed, 2);
    EXPECT_FALSE(world_.IsApplicationPaused());

    SDL_SetWindowSize(window_->Handle(), 300, 700);
    for (int i = 0; i < 5 && engine::Screen::Width() != window_->DrawableWidth(); ++i)
        window_->RunFrame(world_, *renderer_, &audio);
    EXPECT_EQ(engine::Screen::Width(), window_->DrawableWidth());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(window_->RunFrame(world_, *renderer_, &audio));
    EXPECT_TRUE(window_->Closing());
}

// The first frame goes out without multisampling, so that it does not wait for the
// multisampled pipelines; from the second on the window is multisampled, at every size.
TEST_F(WindowTest, MultisamplesFromTheSecondFrameAtEverySize) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Fewer than 4 samples on offer would make the expected count of 4 impossible.
    if (most < 4) GTEST_SKIP() << "the GL offers " << most << " samples";
    EXPECT_EQ(window_->Samples(), 0);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_EQ(window_->Samples(), 0) << "the first frame";
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_EQ(window_->Samples(), 4) << "the second frame";

    SDL_SetWindowSize(window_->Handle(), 320, 600);
    for (int i = 0; i < 5 && engine::Screen::Width() != window_->DrawableWidth(); ++i)
        ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_EQ(window_->Samples(), 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Without multisampling asked for, none is made.
    renderer_.reset();
    // The first window is gone before the second is made, so the two never exist together.
    window_.reset();
    platform::Window::Options plain;
    plain.samples = 0;
    window_ = std::make_unique<platform::Window>(plain);
    renderer_ = std::make_unique<platform::Renderer>();
    // Two frames are needed: even a multisampled window reports 0 after the first.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_EQ(window_->Samples(), 0);
}

// F2 turns the frame-time overlay on and off, and so do two quick taps of three fingers;
// fingers that come down one by one up to two do not.
TEST_F(WindowTest, F2AndTwoThreeFingerTapsToggleTheFrameTimes) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F2;
    key.key.windowID = SDL_GetWindowID(window_->Handle());
    Push(key);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_TRUE(window_->Frames().Shown());
    key.key.repeat = 1;  // held down: no toggle
    Push(key);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_TRUE(window_->Frames().Shown());

    auto tap = [&](int fingers, Uint32 at) {
        for (int f = 0; f < fingers; ++f) {
            SDL_Event e{};
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = 10 + f;
            e.tfinger.x = 0.2f + 0.2f * f;
            e.tfinger.y = 0.5f;
            e.tfinger.timestamp = at;
            Push(e);
        }
        for (int f = 0; f < fingers; ++f) {
            SDL_Event e{};
            e.type = SDL_FINGERUP;
            e.tfinger.fingerId = 10 + f;
            e.tfinger.timestamp = at + 50;
            Push(e);
        }
        ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    };
    tap(2, 1000);
    tap(2, 1200);
    EXPECT_TRUE(window_->Frames().Shown()) << "two fingers are no gesture";
    tap(3, 2000);
    EXPECT_TRUE(window_->Frames().Shown());
    tap(3, 2250);
    EXPECT_FALSE(window_->Frames().Shown());
}

// Within a pixel budget: the first frame goes straight into the window, the next ones draw the
// scene at the scale that fits (no room for samples), and a budget with room gets them.
TEST_F(WindowTest, TheSceneIsDrawnWithinThePixelBudgetFromTheSecondFrame) {
    const int pixels = window_->DrawableWidth() * window_->DrawableHeight();
    renderer_->SetPixelBudget(pixels / 4);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_EQ(renderer_->SceneSize().width, window_->DrawableWidth()) << "the first frame";
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_EQ(renderer_->SceneSize().width, window_->DrawableWidth() / 2);
    EXPECT_EQ(renderer_->SceneSize().height, window_->DrawableHeight() / 2);
    EXPECT_EQ(window_->Samples(), 0);
    EXPECT_EQ(engine::Screen::Width(), window_->DrawableWidth()) << "the interface keeps the window's size";

    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    renderer_->SetPixelBudget(pixels * 2);
    ASSERT_TRUE(window_->RunFrame(world_, *renderer_));
    EXPECT_EQ(renderer_->SceneSize().width, window_->DrawableWidth());
    EXPECT_EQ(window_->Samples(), most >= 2 ? 2 : 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
