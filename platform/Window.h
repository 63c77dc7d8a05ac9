#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "platform/FramePacer.h"
#include "platform/InputFeeder.h"

namespace platform {

class AudioOutput;
class OffscreenTarget;
class Renderer;

// The game's window through SDL2 with an OpenGL ES 3 context: phone-portrait by default and
// resizable to any size. It keeps Screen's size equal to its drawable size, feeds touches,
// the mouse and keys to the world's input, pauses the world while it is in the background
// (focus lost or minimised) and honours the world's vertical sync and target frame rate.
//
// On the desktop multisampling starts at the second frame: frames are then drawn into a
// multisampled framebuffer of the window's size and resolved into the window. A software
// rasteriser builds every pipeline again for multisampling, and the first frame would wait
// for that (about 120 ms of a start-up of 400); from the second on it costs what a
// multisampled window costs. A web page asks its canvas for multisampling from the start.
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
        int samples = 4;   // multisampling; 0 for none (dropped if the GL refuses it)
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
    // Shows the drawn frame, then holds to `time`'s target frame rate unless vertical sync
    // is doing the pacing.
    void Present(const engine::Time& time);

    void RequestClose() { closing_ = true; }
    bool Closing() const { return closing_; }
    bool InBackground() const { return !focused_ || minimised_; }
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }
    int Samples() const { return samples_; }  // of the frames now drawn; 0 without multisampling
    bool VSyncActive() const { return vsyncActive_; }
    SDL_Window* Handle() const { return window_; }

private:
    void UpdateSize();
    void ApplyVSync(int count);
    void SetBackground(engine::World& world);
    // Where the next frame is drawn: the multisampled target, or null for the window itself.
    OffscreenTarget* DrawTarget();
    // Resolves `target` into the window; false, with multisampling dropped, if the GL refuses.
    bool Resolve(OffscreenTarget& target);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    InputFeeder feeder_;
    FramePacer pacer_;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    int samples_ = 0;
    int samplesWanted_ = 0;  // for the multisampled target; 0 once it cannot be made
    std::unique_ptr<OffscreenTarget> multisampled_;
    int framesDrawn_ = 0;
    bool resolveChecked_ = false;
    int vsyncCount_ = -1;   // what the swap interval was last set for
    bool vsyncActive_ = false;
    bool focused_ = true, minimised_ = false;
    bool paused_ = false;   // what the world was last told
    bool wentAway_ = false;  // focus lost or hidden during this pump, even if back by its end
    bool closing_ = false;
    Uint64 lastTick_ = 0;
};

}  // namespace platform
