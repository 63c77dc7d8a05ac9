#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/FrameMonitor.h"
#include "platform/FramePacer.h"
#include "platform/InputFeeder.h"
#include "platform/SceneTarget.h"

namespace platform {

class AudioOutput;
class Renderer;

// The game's window through SDL2 with an OpenGL ES 3 context: phone-portrait by default and
// resizable to any size. It keeps Screen's size equal to its drawable size, feeds touches,
// the mouse and keys to the world's input, pauses the world while it is in the background
// (focus lost or minimised) and honours the world's vertical sync and target frame rate.
//
// The window's own buffer has no samples. The renderer draws the scene into its scene
// target, within its pixel budget, and multisamples it (up to Options::samples) where the
// budget leaves room; the interface goes straight into the window. On the desktop the scene
// target starts at the second frame, the first drawn straight into the window at full size: a
// software rasteriser builds every pipeline again for multisampling, and the copy's at its
// first use, and the first frame would wait for that (about 120 ms of a start-up of 400). A
// web page uses it from the start. The scene's size is logged when it changes:
// "Render scale 0.64: 695×1507 of 1080×2340".
//
//     platform::Window window;             // 540 x 960
//     platform::Renderer renderer;         // after the window: it needs the context
//     platform::AudioOutput audio;
//     while (window.RunFrame(world, renderer, &audio)) {}
class Window {
public:
    struct Options {
        std::string title = "Snack Sprint";
        int width = 540;   // SDL units (pixels unless the screen is high-density)
        int height = 960;
        bool resizable = true;
        bool hidden = false;
        int samples = 4;   // the scene's most multisampling, within the pixel budget; 0 for none
    };

    Window();
    // Throws std::runtime_error when no window or no OpenGL ES 3 context can be made.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Events, a tick of `world`, its drawing, its sound and the swap. False, with nothing
    // done, once the window has been asked to close.
    bool RunFrame(engine::World& world, Renderer& renderer, AudioOutput* audio = nullptr);

    // The parts of RunFrame, for a loop of one's own.
    // Handles pending events; false once the window has been asked to close.
    bool PumpEvents(engine::World& world);
    // Real seconds since the previous call (1/60 on the first), for World::Tick.
    float NextDelta();
    // Shows the drawn frame, records its time from PumpEvents to the swap in Frames(), then holds to `time`'s target frame rate unless vertical sync
    // is doing the pacing.
    void Present(const engine::Time& time);

    void RequestClose() { closing_ = true; }
    bool Closing() const { return closing_; }
    bool InBackground() const { return !focused_ || minimised_; }
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    int Samples() const { return samples_; }  // of the scene last drawn; 0 without multisampling
    bool VSyncActive() const { return vsyncActive_; }
    // The frames' times and draw calls; F2 or two three-finger taps show them over the game.
    FrameMonitor& Frames() { return frames_; }
    SDL_Window* Handle() const { return window_; }

private:
    void UpdateSize();
    void ApplyVSync(int count);
    void SetBackground(engine::World& world);
    void LogSceneSize(const SceneTarget::Size& size);
    // F2, and the second of two quick three-finger taps, turn the frame-time overlay on or off.
    void WatchForOverlay(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    InputFeeder feeder_;
    FramePacer pacer_;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    int samples_ = 0;
    int samplesWanted_ = 0;
    int framesDrawn_ = 0;
    SceneTarget::Size loggedSize_{0, 0, 0, 0};
    int loggedWidth_ = 0, loggedHeight_ = 0;
    int vsyncCount_ = -1;   // what the swap interval was last set for
    bool vsyncActive_ = false;
    bool focused_ = true, minimised_ = false;
    bool paused_ = false;   // what the world was last told
    bool wentAway_ = false;  // focus lost or hidden during this pump, even if back by its end
    bool closing_ = false;
    Uint64 lastTick_ = 0;
    Uint64 frameStart_ = 0;  // when the frame's events were taken
    int drawCalls_ = 0;      // of the frame last drawn
    int fingersDown_ = 0;
    FrameMonitor frames_;
};

}  // namespace platform
