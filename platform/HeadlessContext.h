#pragma once
#include <memory>
#include <string>

namespace platform {

// An OpenGL ES 3 context without a window, made through EGL: Mesa's surfaceless platform
// where it exists, else the default display with a one-pixel pbuffer. Draw into an
// OffscreenTarget while it is current (it is current once made).
class HeadlessContext {
public:
    // Null when no context can be made; `error` (when given) says why.
    static std::unique_ptr<HeadlessContext> Create(std::string* error = nullptr);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    void MakeCurrent() const;
    // The GL's own name for itself, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string RendererName() const;

private:
    HeadlessContext() = default;
    // EGL handles, kept opaque so that EGL's headers stay out of the rest of the program.
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
};

}  // namespace platform
