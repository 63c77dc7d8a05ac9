/*
 * Owns a framebuffer with colour and depth-stencil renderbuffers, and reads its picture back to
 * memory or to a PNG. Create builds the drawing side from the stored size, sample count and
 * format, and Resize destroys everything and builds it again. A multisampled target gets a second,
 * plain framebuffer when it is first read, and ReadPixels blits into that before fetching the
 * pixels. Creating or reading changes the framebuffer binding, so a caller drawing elsewhere must
 * bind its own target again.
 */
#include "platform/OffscreenTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "platform/PngWriter.h"

namespace platform {

OffscreenTarget::OffscreenTarget(int width, int height, int samples, bool alpha)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), samples_(samples), colorFormat_(alpha ? GL_RGBA8 : GL_RGB8) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a GL limit of 4, a request for 8 gives 4 and a request for 1 gives 0. Zero means
    // single-sampled, which is what ReadPixels tests to skip the resolve.
    samples_ = samples_ > 1 ? std::min(samples_, static_cast<int>(maxSamples)) : 0;
    if (samples_ < 2) samples_ = 0;
    Create();
}

OffscreenTarget::~OffscreenTarget() { Destroy(); }

// Sizes are clamped before they are compared, so 0 x 0 on a 1 x 1 target changes nothing. A real
// change loses the drawn picture.
void OffscreenTarget::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    Destroy();
    width_ = width;
    height_ = height;
    Create();
}

void OffscreenTarget::Create() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width_ > maxSize || height_ > maxSize)
        throw std::runtime_error("Offscreen target of " + std::to_string(width_) + "x" + std::to_string(height_) +
                                 " is larger than the GL allows (" + std::to_string(maxSize) + ")");
    glGenFramebuffers(1, &drawFbo_);
    glGenRenderbuffers(1, &colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    // A sample count of 0 gives plain storage, so one path serves both kinds of target. Colour and
    // depth must have the same count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, colorFormat_, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("Offscreen framebuffer is incomplete");
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// Made at the first read: a window's target is only ever blitted to the screen.
void OffscreenTarget::CreateResolve() {
    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveRb_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, colorFormat_, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

// The names are zeroed so that the next ReadPixels sees no resolve buffer and makes one at the
// current size.
void OffscreenTarget::Destroy() {
    glDeleteFramebuffers(1, &drawFbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (resolveRb_) glDeleteRenderbuffers(1, &resolveRb_);
    drawFbo_ = colorRb_ = depthRb_ = resolveFbo_ = resolveRb_ = 0;
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, width_, height_);
}

// Leaves this target bound for drawing and reading, whatever was bound before the call.
void OffscreenTarget::ReadPixels(std::vector<std::uint8_t>& rgba) {
    rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    GLuint readFbo = drawFbo_;
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first resolved into
    // the plain one. GLES3 requires the same rectangle on both sides of such a blit.
    if (samples_ > 0) {
        if (!resolveFbo_) CreateResolve();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        readFbo = resolveFbo_;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, readFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
}

bool OffscreenTarget::WritePng(const std::string& path) {
    ReadPixels(scratch_);
    if (PngWriter::WriteBottomUp(path, width_, height_, scratch_.data())) return true;
    engine::Log::Error("Cannot write the screenshot " + path);
    return false;
}

}  // namespace platform
