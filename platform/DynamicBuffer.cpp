/*
 * Keeps one GL buffer and refills it from the start on each upload. A GL context must be current
 * from construction to destruction.
 */
#include "platform/DynamicBuffer.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace platform {

static_assert(GL_ARRAY_BUFFER == 0x8892);

DynamicBuffer::DynamicBuffer(unsigned target) : target_(target) { glGenBuffers(1, &buffer_); }

DynamicBuffer::~DynamicBuffer() { glDeleteBuffers(1, &buffer_); }

void DynamicBuffer::Bind() const { glBindBuffer(target_, buffer_); }

void DynamicBuffer::Upload(const void* data, std::size_t bytes) {
    glBindBuffer(target_, buffer_);
    // An empty upload still binds, but leaves the old contents in place.
    if (bytes == 0) return;
    if (bytes > capacity_) {
        // From a capacity of 4096, 5000 bytes grow it to 8192, and 10000 bytes to exactly 10000.
        capacity_ = std::max<std::size_t>(bytes, std::max<std::size_t>(capacity_ * 2, 4096));
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    } else {
        // Orphan last frame's storage so the driver need not wait for draws still reading it.
        glBufferData(target_, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace platform
