/*
 * Makes each level from the one above and uploads it, down to 1 x 1. The two member buffers swap
 * roles after each level, so the one just made is the next source.
 */
#include "platform/MipChain.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace platform {

// `below` must not be the buffer behind `pixels`, as it is resized and written while they are
// read. For 5 x 1 the result is 2 x 1: texel 1 averages columns 2 and 3 of the single row, and
// column 4 is dropped.
void MipChain::Halve(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& below) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    below.resize(static_cast<std::size_t>(w) * h * 4);
    // A side of 1 has no pair: its one texel is used twice.
    const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = pixels + static_cast<std::size_t>(y * 2) * width * 4;
        const std::uint8_t* row1 = row0 + static_cast<std::size_t>(dy) * width * 4;
        std::uint8_t* out = below.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const int a = x * 2 * 4, b = a + dx * 4;
            // Adding 2 before dividing by 4 rounds to nearest: 0, 0, 1, 1 gives 1, not 0.
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = static_cast<std::uint8_t>((row0[a + c] + row0[b + c] + row1[a + c] + row1[b + c] + 2) / 4);
        }
    }
}

void MipChain::UploadBelow(const std::uint8_t* pixels, int width, int height) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t* above = pixels;
    for (int level = 1; width > 1 || height > 1; ++level) {
        Halve(above, width, height, lower_);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, lower_.data());
        upper_.swap(lower_);
        above = upper_.data();
    }
}

}  // namespace platform
