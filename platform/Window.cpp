#include "platform/Window.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/QuitRequest.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "platform/AudioOutput.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// Here the window itself is asked for the samples when it is created.
constexpr bool kSamplesFromSecondFrame = false;
#else
// Here the window is created without samples, and an offscreen target takes them on after the
// first frame.
constexpr bool kSamplesFromSecondFrame = true;
#endif

// The window's own buffer has no samples: the scene is multisampled in the renderer's scene
// target, where its pixel budget leaves room, and resolved into the window.
void SetContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// SDL's milliseconds (event times) in seconds.
double SecondsAt(Uint32 ticks) { return static_cast<double>(ticks) / 1000.0; }

}  // namespace

Window::Window() : Window(Options{}) {}

Window::Window(const Options& options) {
    // A mouse is a mouse (the input system makes it the first touch); a finger on a touch
    // screen is a touch, and the mouse events SDL makes from it are dropped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // SDL's own way first (on X11, GLX with an ES profile: a software GL hands its pictures
    // to the X server through shared memory), then GLES through EGL, the way every phone
    // and Wayland goes. EGL on X11 sends each picture through the X server's socket and asks
    // the server for the window's size again whenever drawing returns to the window from
    // the scene's buffer, which took a third of a 1080x2340 frame here. SDL picks its way
    // when video starts, so each try starts it anew; SDL_VIDEO_X11_FORCE_EGL=1 in the
    // environment stands above both.
    std::string why;
    for (const char* forceEgl : {"0", "1"}) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, forceEgl);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("No video: ") + SDL_GetError());
        SetContextAttributes();
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        const std::string error = SDL_GetError();
        if (why.find(error) == std::string::npos) why += (why.empty() ? "" : "; ") + error;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (!context_) throw std::runtime_error("No window with an OpenGL ES 3 context: " + why);
    SDL_GL_MakeCurrent(window_, context_);
    samplesWanted_ = options.samples > 1 ? options.samples : 0;
    UpdateSize();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    engine::Log::Info(std::string("Window ") + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
                      ", " + (version ? version : "GL") + (eglGetCurrentContext() != EGL_NO_CONTEXT ? " through EGL" : "") +
                      (samplesWanted_ ? ", up to " + std::to_string(samplesWanted_) + "x MSAA within the pixel budget" +
                                            (kSamplesFromSecondFrame ? " from the second frame" : "")
                                      : ""));
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out lets SDL free what it keeps for the process (its D-Bus link).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

// Reads the size in window units and in pixels, which differ on high-density screens, and passes
// both to the feeder; Screen gets the pixels. Sizes of 0 become 1, so nothing downstream divides
// by zero or makes an empty target.
void Window::UpdateSize() {
    int w = 1, h = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    drawableWidth_ = dw > 0 ? dw : 1;
    drawableHeight_ = dh > 0 ? dh : 1;
    feeder_.SetSizes(w, h, drawableWidth_, drawableHeight_);
    engine::Screen::SetSize(drawableWidth_, drawableHeight_);
}

void Window::LogSceneSize(const SceneTarget::Size& size) {
    if (size == loggedSize_ && drawableWidth_ == loggedWidth_ && drawableHeight_ == loggedHeight_) return;
    loggedSize_ = size;
    loggedWidth_ = drawableWidth_;
    loggedHeight_ = drawableHeight_;
    char line[128];
    std::snprintf(line, sizeof line, "Render scale %.2f: %d×%d of %d×%d%s", size.scale, size.width, size.height,
                  drawableWidth_, drawableHeight_,
                  size.samples ? (size.samples == 4 ? ", 4x MSAA" : ", 2x MSAA") : "");
    engine::Log::Info(line);
}

void Window::WatchForOverlay(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F2 && !e.key.repeat) frames_.Toggle();
    if (e.type == SDL_FINGERDOWN && ++fingersDown_ == 3) frames_.ThreeFingerTap(SecondsAt(e.tfinger.timestamp));
    if (e.type == SDL_FINGERUP && fingersDown_ > 0) --fingersDown_;
}

void Window::SetBackground(engine::World& world) {
    const bool pause = InBackground();
    // A browser runs no frame while its page is hidden: the page hidden and shown again come
    // in one pump, and are still a trip to the background that the game is told of.
    if (std::exchange(wentAway_, false) && !pause && !paused_) {
        fingersDown_ = 0;
        world.System<engine::InputSystem>().CancelAllTouches();
        feeder_.ReleaseAll();
        world.SetApplicationPaused(true);
        world.SetApplicationPaused(false);
        return;
    }
    if (pause == paused_) return;
    paused_ = pause;
    if (pause) {
        fingersDown_ = 0;
        world.System<engine::InputSystem>().CancelAllTouches();
        feeder_.ReleaseAll();
    }
    world.SetApplicationPaused(pause);
}

bool Window::PumpEvents(engine::World& world) {
    frameStart_ = SDL_GetPerformanceCounter();
    engine::InputSystem& input = world.System<engine::InputSystem>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WatchForOverlay(e);
        if (feeder_.Feed(e, input)) continue;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: closing_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: minimised_ = wentAway_ = true; break;
            case SDL_APP_DIDENTERFOREGROUND: minimised_ = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        wentAway_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: minimised_ = wentAway_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
                    case SDL_WINDOWEVENT_CLOSE: closing_ = true; break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    SetBackground(world);
    return !closing_;
}

// Seconds since the previous call. The first call has no earlier tick and would otherwise return
// the counter's whole run, so it gives 1/60.
float Window::NextDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    const bool first = lastTick_ == 0;
    lastTick_ = now;
    return first ? 1.0f / 60.0f : static_cast<float>(seconds);
}

void Window::ApplyVSync(int count) {
    if (count == vsyncCount_) return;
    vsyncCount_ = count;
#ifdef __EMSCRIPTEN__
    // In a page the browser's animation frames set the pace; a swap interval of 0 would
    // turn them into timers and a pacer would spin, freezing the page.
    vsyncActive_ = true;
#else
    // SDL returns 0 when it accepts the interval. If it refuses, vsyncActive_ stays false and
    // Present falls back to the pacer.
    vsyncActive_ = count > 0 && SDL_GL_SetSwapInterval(count) == 0;
    if (count <= 0) SDL_GL_SetSwapInterval(0);
    pacer_.Reset();
#endif
}

void Window::Present(const engine::Time& time) {
    ApplyVSync(time.VSyncCount());
    if (minimised_) {
#ifndef __EMSCRIPTEN__
        SDL_Delay(50);  // nothing shows: no need to spin through frames (a page stops by itself)
#endif
        return;
    }
    SDL_GL_SwapWindow(window_);
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    frames_.Record(static_cast<double>(now) / frequency, static_cast<double>(now - frameStart_) / frequency,
                   drawCalls_);
    // With vertical sync on, the display sets the pace and the target rate is not used.
    if (!vsyncActive_) pacer_.Wait(time.TargetFrameRate());
}

bool Window::RunFrame(engine::World& world, Renderer& renderer, AudioOutput* audio) {
    if (!PumpEvents(world)) return false;
    world.Tick(NextDelta());
    if (!minimised_) {
        SDL_GL_MakeCurrent(window_, context_);
        // A software rasteriser builds every pipeline again for samples, and the copy's at its
        // first use: the first frame, which the player waits for, is drawn straight in.
        const bool first = kSamplesFromSecondFrame && framesDrawn_ == 0;
        renderer.SetSamples(samplesWanted_);
        renderer.SetSceneTargetEnabled(!first);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.Render(world, drawableWidth_, drawableHeight_);
        if (frames_.Shown()) renderer.DrawOverlay(frames_.Text(), drawableWidth_, drawableHeight_);
        drawCalls_ = renderer.Stats().drawCalls;
        samples_ = renderer.SceneSize().samples;
        LogSceneSize(renderer.SceneSize());
        ++framesDrawn_;
    }
    if (audio) audio->Update(world);
    Present(world.GetTime());
    if (const auto* quit = world.FindSystem<engine::QuitRequest>(); quit && quit->Requested()) closing_ = true;
    return !closing_;
}

}  // namespace platform
