/*
 * Builds a windowless GL context step by step: display, API, config, context, surface, then making
 * it current. A step that fails after the context exists destroys what was made and returns null
 * with a reason. The object takes over the handles once the last step has succeeded, and its
 * destructor releases the context and surface but not the display. In an Emscripten build Create
 * does nothing but fail.
 */
#include "platform/HeadlessContext.h"

#define EGL_NO_X11  // keeps Xlib's macros (None, Bool, Status) out of this file
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <string_view>

namespace platform {

#ifndef __EMSCRIPTEN__
namespace {

// Returns a display that is already initialised, or EGL_NO_DISPLAY. If the surfaceless one cannot
// be opened or initialised, the default display is tried, and `surfaceless` stays false so that
// Create makes a pbuffer.
EGLDisplay OpenDisplay(bool& surfaceless) {
    surfaceless = false;
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The extension string is checked as well as the pointer, because eglGetProcAddress may return
    // a non-null address for a function that is not supported. The string itself is null where EGL
    // has no client extensions.
    if (extensions && getPlatformDisplay && std::string_view(extensions).find("EGL_MESA_platform_surfaceless") !=
                                                std::string_view::npos) {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) {
            surfaceless = true;
            return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// Pads to four digits, the way EGL's headers write their codes: 12297 becomes 0x3009. Eight
// digits, the prefix and the terminator take 11 of the 16 bytes.
std::string Hex(EGLint code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(code));
    return buffer;
}

}  // namespace
#endif

std::unique_ptr<HeadlessContext> HeadlessContext::Create(std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<HeadlessContext> {
        if (error) *error = why;
        return nullptr;
    };
#ifdef __EMSCRIPTEN__
    return fail("a web page draws only into its canvas");  // its EGL has no pbuffers
#else
    bool surfaceless = false;
    EGLDisplay display = OpenDisplay(surfaceless);
    if (display == EGL_NO_DISPLAY) return fail("no EGL display (error " + Hex(eglGetError()) + ")");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind OpenGL ES");

    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_RED_SIZE,        8,                   EGL_GREEN_SIZE,   8,
                                       EGL_BLUE_SIZE,       8,                   EGL_ALPHA_SIZE,   8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        // The default display cannot go on without a config, since the pbuffer below is made from
        // one.
        if (!surfaceless) return fail("no EGL config for OpenGL ES 3");
        config = nullptr;  // surfaceless contexts need no config (EGL_KHR_no_config_context)
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail("no OpenGL ES 3 context (error " + Hex(eglGetError()) + ")");

    // Stays EGL_NO_SURFACE on the surfaceless platform, where the context is made current with no
    // surface at all.
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            eglDestroyContext(display, context);
            return fail("no EGL pbuffer (error " + Hex(eglGetError()) + ")");
        }
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        return fail("cannot make the EGL context current (error " + Hex(eglGetError()) + ")");
    }
    // The constructor is private, which rules out std::make_unique. Until here nothing owns the
    // handles, so the exits above destroy them by hand.
    std::unique_ptr<HeadlessContext> made(new HeadlessContext());
    made->display_ = display;
    made->context_ = context;
    made->surface_ = surface;
    return made;
#endif
}

HeadlessContext::~HeadlessContext() {
    // Released first if current, because EGL puts off destroying a context while it is current.
    // Another context that is current on this thread is left alone.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
    // The display stays initialised: EGL shares it between every context of the process, and
    // terminating it would pull the rug from under another HeadlessContext.
}

// A context is current per thread, so this acts on the calling thread and replaces whichever
// context was current there.
void HeadlessContext::MakeCurrent() const { eglMakeCurrent(display_, surface_, surface_, context_); }

// Asks the context current on the calling thread, which need not be this one. GL returns null when
// there is none, and that becomes an empty string.
std::string HeadlessContext::RendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace platform
