/*
 * Checks how pictures are halved into mipmap levels, first on plain byte tables and then on a real
 * GL texture. The table tests call Halve directly and need no GL. The texture test sends a
 * checkerboard through the texture cache and reads the smaller levels back with ReadLevel, so it
 * runs on the shared headless context and is skipped where there is none.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GlFixture.h"
#include "platform/MipChain.h"
#include "platform/TextureCache.h"

namespace {

using Texels = std::vector<std::uint8_t>;

// One grey texel of four equal channels per value, for short tables.
Texels Grey(std::initializer_list<int> values) {
    // Each value is repeated for four channels, so Grey({50, 228}) yields 8 bytes.
    Texels out;
    for (int v : values) out.insert(out.end(), 4, static_cast<std::uint8_t>(v));
    return out;
}

TEST(MipChainTest, HalvesByTheRoundedMeanOfEachSquare) {
    struct Case {
        const char* what;
        int width, height;
        Texels above, below;
    };
    // In the 4x1 row, 200 and 255 average 227.5 and round up to 228. In the 3x3 square only 0, 40,
    // 80 and 120 count, giving 60; the 255s in the dropped row and column would raise the result
    // if they leaked in. In the 4x2 case, 0, 255, 255 and 0 give 127.5 and so 128.
    const Case cases[] = {
        {"2x2: the mean, rounded to nearest", 2, 2, Grey({0, 1, 1, 1}), Grey({1})},
        {"2x2: a half rounds up", 2, 2, Grey({0, 0, 1, 1}), Grey({1})},
        {"4x1: a row of one keeps its height", 4, 1, Grey({0, 100, 200, 255}), Grey({50, 228})},
        {"1x4: a column of one keeps its width", 1, 4, Grey({10, 20, 30, 50}), Grey({15, 40})},
        {"3x3: the last row and column drop", 3, 3, Grey({0, 40, 255, 80, 120, 255, 255, 255, 255}), Grey({60})},
        {"4x2 to 2x1", 4, 2, Grey({0, 255, 8, 8, 255, 0, 8, 12}), Grey({128, 9})},
    };
    for (const Case& c : cases) {
        Texels below;
        platform::MipChain::Halve(c.above.data(), c.width, c.height, below);
        EXPECT_EQ(below, c.below) << c.what;
    }
    // Channels are averaged each on its own.
    const Texels colours = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255, 0};
    Texels below;
    // Each channel holds two 255s and two 0s, so each gives 127.5 and rounds to 128. Colour is not
    // weighted by alpha: the two transparent texels count in full.
    platform::MipChain::Halve(colours.data(), 2, 2, below);
    EXPECT_EQ(below, (Texels{128, 128, 128, 128}));
}

// The pixels of one level of a GL texture, read through a framebuffer.
Texels ReadLevel(unsigned texture, int level, int width, int height) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    Texels out;
    // A level that was not uploaded leaves the framebuffer incomplete. The result then stays
    // empty, and the caller's size check reports the missing level.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        out.resize(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    // Puts the default framebuffer back before this one is deleted, so later drawing does not
    // depend on it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return out;
}

// A texture drawn smaller than its size samples its lower levels: each must be there and
// hold the picture averaged down, or minified sprites draw black or stale.
TEST(MipChainTest, TextureCacheUploadsEveryLevelDownToOneTexel) {
    std::string why;
    // This call also makes the context current, which must happen before the cache touches GL.
    if (!platform_test::SharedContext(&why)) GTEST_SKIP() << "No headless OpenGL ES 3 context through EGL: " << why;
    auto checker = std::make_shared<engine::Texture>(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            checker->SetPixel(x, y, (x + y) % 2 ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
    checker->Apply();
    platform::TextureCache cache;
    const unsigned id = cache.Get(checker);
    ASSERT_NE(id, cache.White());

    struct Level {
        int level, width, height;
    };
    // 8x4 halves to 4x2, 2x1 and 1x1; the height stops at 1 while the width still shrinks.
    for (const Level& l : {Level{1, 4, 2}, Level{2, 2, 1}, Level{3, 1, 1}}) {
        const Texels pixels = ReadLevel(id, l.level, l.width, l.height);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(l.width * l.height * 4)) << "level " << l.level << " missing";
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // The red channel stands for the grey, as the board has equal colour channels. Alpha
            // is 255 throughout, so its average must be exact.
            EXPECT_NEAR(pixels[i], 128, 1) << "level " << l.level;
            EXPECT_EQ(pixels[i + 3], 255) << "level " << l.level;
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
