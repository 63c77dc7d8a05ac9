#pragma once
#include <cstddef>

namespace platform {

// A GL buffer rewritten every frame (instances, particles, lines, UI quads). Its storage
// grows by doubling when a frame needs more and is otherwise reused, so that steady play
// uploads without reallocating.
class DynamicBuffer {
public:
    // `target`: GL_ARRAY_BUFFER (default) or GL_ELEMENT_ARRAY_BUFFER.
    explicit DynamicBuffer(unsigned target = 0x8892);
    ~DynamicBuffer();
    DynamicBuffer(const DynamicBuffer&) = delete;
    DynamicBuffer& operator=(const DynamicBuffer&) = delete;

    // Replaces the contents with `bytes` bytes; leaves the buffer bound to its target.
    void Upload(const void* data, std::size_t bytes);
    void Bind() const;
    unsigned Id() const { return buffer_; }
    std::size_t Capacity() const { return capacity_; }

private:
    unsigned target_;
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace platform
