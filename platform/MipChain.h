#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// The mipmap levels of an RGBA8 picture, each made on the CPU from the one above by
// averaging 2 x 2 texels. On a software rasteriser glGenerateMipmap draws every level
// through the GL's own blit pipeline, and building that pipeline costs the first call
// about 80 ms: a quarter of the game's start-up. Averaging a few small textures here
// costs well under a millisecond.
class MipChain {
public:
    // The level below a `width` x `height` picture: half its size rounded down, at least 1 x 1.
    // Each texel is the rounded mean of the 2 x 2 texels above it (the last row or column
    // of an odd size is dropped, as a box filter does).
    static void Halve(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& below);

    // Levels 1 and down to 1 x 1 of the texture bound to GL_TEXTURE_2D, from its level 0
    // `pixels`. Keeps its working buffers, so that uploads in play allocate nothing once warm.
    void UploadBelow(const std::uint8_t* pixels, int width, int height);

private:
    std::vector<std::uint8_t> upper_, lower_;
};

}  // namespace platform
