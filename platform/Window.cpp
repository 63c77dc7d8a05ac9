#include "platform/Window.h"

#include <GLES3/gl3.h>

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/QuitRequest.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "platform/AudioOutput.h"
#include "platform/OffscreenTarget.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kSamplesFromSecondFrame = false;
#else
constexpr bool kSamplesFromSecondFrame = true;
#endif

void SetContextAttributes(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

Window::Window() : Window(Options{}) {}

Window::Window(const Options& options) {
    // GLES contexts through EGL on X11 too, as on the phones, rather than through GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // A mouse is a mouse (the input system makes it the first touch); a finger on a touch
    // screen is a touch, and the mouse events SDL makes from it are dropped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("No video: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const int windowSamples = kSamplesFromSecondFrame ? 0 : options.samples;
    for (int samples : {windowSamples, 0}) {
        SetContextAttributes(samples);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) {
            samples_ = samples > 1 ? samples : 0;
            break;
        }
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (samples == 0) break;
    }
    if (!context_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("No window with an OpenGL ES 3 context: " + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (kSamplesFromSecondFrame && options.samples > 1) samplesWanted_ = options.samples;
    UpdateSize();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    engine::Log::Info(std::string("Window ") + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
                      ", " + (version ? version : "GL") + (samples_ ? ", " + std::to_string(samples_) + "x MSAA" : "") +
                      (samplesWanted_ ? ", " + std::to_string(samplesWanted_) + "x MSAA from the second frame" : ""));
}

Window::~Window() {
    if (multisampled_) {
        SDL_GL_MakeCurrent(window_, context_);
        multisampled_.reset();
    }
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out lets SDL free what it keeps for the process (its D-Bus link).
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

void Window::UpdateSize() {
    int w = 1, h = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    drawableWidth_ = dw > 0 ? dw : 1;
    drawableHeight_ = dh > 0 ? dh : 1;
    feeder_.SetSizes(w, h, drawableWidth_, drawableHeight_);
    engine::Screen::SetSize(drawableWidth_, drawableHeight_);
}

OffscreenTarget* Window::DrawTarget() {
    if (samplesWanted_ < 2 || framesDrawn_ == 0) return nullptr;
    try {
        if (!multisampled_) {
            // The samples are resolved into the window's own buffer, so they take its format.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            GLint alpha = 0;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
            multisampled_ =
                std::make_unique<OffscreenTarget>(drawableWidth_, drawableHeight_, samplesWanted_, alpha > 0);
            resolveChecked_ = false;
            samples_ = multisampled_->Samples();
        } else {
            multisampled_->Resize(drawableWidth_, drawableHeight_);
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("No multisampling: ") + e.what());
        multisampled_.reset();
        samplesWanted_ = samples_ = 0;
    }
    return multisampled_.get();
}

bool Window::Resolve(OffscreenTarget& target) {
    // Errors left by the frame's drawing are not the resolve's (GL keeps one per kind).
    for (int i = 0; !resolveChecked_ && i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawableWidth_, drawableHeight_, 0, 0, drawableWidth_, drawableHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The first resolve is checked: a GL that refuses it would leave the window's frame stale.
    if (!resolveChecked_) {
        resolveChecked_ = true;
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            engine::Log::Warning("No multisampling: the window does not take the resolved frame (GL error " +
                                 std::to_string(error) + ")");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            multisampled_.reset();
            samplesWanted_ = samples_ = 0;
            return false;
        }
    }
    // The samples' depth is not needed after the frame.
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer());
    const GLenum discard[] = {GL_DEPTH_STENCIL_ATTACHMENT};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, discard);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void Window::SetBackground(engine::World& world) {
    const bool pause = InBackground();
    // A browser runs no frame while its page is hidden: the page hidden and shown again come
    // in one pump, and are still a trip to the background that the game is told of.
    if (std::exchange(wentAway_, false) && !pause && !paused_) {
        world.System<engine::InputSystem>().CancelAllTouches();
        feeder_.ReleaseAll();
        world.SetApplicationPaused(true);
        world.SetApplicationPaused(false);
        return;
    }
    if (pause == paused_) return;
    paused_ = pause;
    if (pause) {
        world.System<engine::InputSystem>().CancelAllTouches();
        feeder_.ReleaseAll();
    }
    world.SetApplicationPaused(pause);
}

bool Window::PumpEvents(engine::World& world) {
    engine::InputSystem& input = world.System<engine::InputSystem>();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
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
    // With vertical sync on, the display sets the pace and the target rate is not used.
    if (!vsyncActive_) pacer_.Wait(time.TargetFrameRate());
}

bool Window::RunFrame(engine::World& world, Renderer& renderer, AudioOutput* audio) {
    if (!PumpEvents(world)) return false;
    world.Tick(NextDelta());
    if (!minimised_) {
        SDL_GL_MakeCurrent(window_, context_);
        OffscreenTarget* target = DrawTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, target ? target->Framebuffer() : 0);
        renderer.Render(world, drawableWidth_, drawableHeight_);
        if (target && !Resolve(*target)) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            renderer.Render(world, drawableWidth_, drawableHeight_);
        }
        ++framesDrawn_;
    }
    if (audio) audio->Update(world);
    Present(world.GetTime());
    if (const auto* quit = world.FindSystem<engine::QuitRequest>(); quit && quit->Requested()) closing_ = true;
    return !closing_;
}

}  // namespace platform
