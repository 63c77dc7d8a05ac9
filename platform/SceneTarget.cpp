#include "platform/SceneTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "platform/OffscreenTarget.h"

namespace platform {

SceneTarget::SceneTarget() = default;
SceneTarget::~SceneTarget() = default;

SceneTarget::Size SceneTarget::Choose(int width, int height, int pixelBudget, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const long long pixels = static_cast<long long>(width) * height;
    Size size{width, height, 0, 1.0f};
    if (pixelBudget > 0 && pixels > pixelBudget) {
        const double scale = std::sqrt(static_cast<double>(pixelBudget) / static_cast<double>(pixels));
        size.width = std::max(1, static_cast<int>(std::floor(width * scale)));
        size.height = std::max(1, static_cast<int>(std::floor(height * scale)));
        // A sliver of a screen cannot keep its shape: its long side gives way.
        if (static_cast<long long>(size.width) * size.height > pixelBudget) {
            if (size.width >= size.height)
                size.width = std::max(1, pixelBudget / size.height);
            else
                size.height = std::max(1, pixelBudget / size.width);
        }
        size.scale = static_cast<float>(size.width) / static_cast<float>(width);
        return size;
    }
    for (int n = std::min(samples, 4); n >= 2; n /= 2)
        if (pixelBudget <= 0 || pixels * n <= pixelBudget) {
            size.samples = n;
            break;
        }
    return size;
}

bool SceneTarget::Prepare(unsigned output) {
    if (!outputKnown_ || output != output_) {
        // A window's buffer may have no alpha; the samples then resolve only from RGB.
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        GLint alpha = 8;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, output ? GL_COLOR_ATTACHMENT0 : GL_BACK,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
        outputAlpha_ = alpha > 0;
        output_ = output;
        outputKnown_ = true;
        copyChecked_ = false;
    }
    try {
        if (!buffer_ || bufferSamplesAsked_ != size_.samples || bufferAlpha_ != outputAlpha_) {
            buffer_.reset();
            buffer_ = std::make_unique<OffscreenTarget>(size_.width, size_.height, size_.samples, outputAlpha_);
            bufferSamplesAsked_ = size_.samples;
            bufferAlpha_ = outputAlpha_;
        } else {
            buffer_->Resize(size_.width, size_.height);
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The scene is drawn at the output's size: ") + e.what());
        buffer_.reset();
        return false;
    }
    size_.samples = buffer_->Samples();
    return true;
}

const SceneTarget::Size& SceneTarget::Begin(unsigned output, int width, int height) {
    outputWidth_ = std::max(width, 1);
    outputHeight_ = std::max(height, 1);
    size_ = refused_ || !enabled_ ? Size{outputWidth_, outputHeight_, 0, 1.0f}
                     : Choose(outputWidth_, outputHeight_, budget_, samplesWanted_);
    bufferUsed_ = size_.samples > 0 || size_.width != outputWidth_ || size_.height != outputHeight_;
    if (bufferUsed_ && !Prepare(output)) {
        refused_ = true;
        size_ = Size{outputWidth_, outputHeight_, 0, 1.0f};
        bufferUsed_ = false;
    }
    if (bufferUsed_) {
        buffer_->Bind();
    } else {
        output_ = output;
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        glViewport(0, 0, outputWidth_, outputHeight_);
    }
    return size_;
}

bool SceneTarget::Finish() {
    if (bufferUsed_) {
        // Errors left by the frame's drawing are not the copy's (GL keeps one per kind).
        for (int i = 0; !copyChecked_ && i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, buffer_->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output_);
        const bool sameSize = size_.width == outputWidth_ && size_.height == outputHeight_;
        glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, outputWidth_, outputHeight_, GL_COLOR_BUFFER_BIT,
                          sameSize ? GL_NEAREST : GL_LINEAR);
        // The first copy into an output is checked: a GL that refuses it would leave the
        // output's picture stale.
        if (!copyChecked_) {
            copyChecked_ = true;
            if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
                engine::Log::Warning("The output does not take the scene's " +
                                     std::string(size_.samples ? "resolved samples" : "scaled copy") + " (GL error " +
                                     std::to_string(error) + "): the scene is drawn straight into it");
                refused_ = true;
                buffer_.reset();
                glBindFramebuffer(GL_FRAMEBUFFER, output_);
                return false;
            }
        }
        // The buffer's depth is not needed after the frame.
        glBindFramebuffer(GL_FRAMEBUFFER, buffer_->Framebuffer());
        const GLenum discard[] = {GL_DEPTH_STENCIL_ATTACHMENT};
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, discard);
        glBindFramebuffer(GL_FRAMEBUFFER, output_);
    }
    glViewport(0, 0, outputWidth_, outputHeight_);
    return true;
}

}  // namespace platform
