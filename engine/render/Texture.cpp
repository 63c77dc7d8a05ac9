/*
 * Keeps texels as packed rows of four bytes and converts to and from float channels in SetPixel
 * and GetPixel. SetPixel leaves the version alone; Resize and the pattern builders call Apply once
 * their pixels are written.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping first keeps the result within 0 to 255, so the cast cannot wrap: 0.5 gives 127.5, which
// rounds to 128, and 1.7 gives 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }
}  // namespace

Texture::Texture(int width, int height, const Color& fill) { Resize(width, height, fill); }

void Texture::Resize(int width, int height, const Color& fill) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
    Apply();
}

void Texture::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // With width 4, texel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

Texture Texture::SolidColor(int width, int height, const Color& c) { return Texture(width, height, c); }

Texture Texture::Checker(int width, int height, int cell, const Color& a, const Color& b) {
    Texture t(width, height, a);
    // A cell of 0 would divide by zero below.
    cell = std::max(cell, 1);
    // With cell 2, texel (3, 0) lies in column 1, row 0; the sum is odd, so it takes b. Texel (3,
    // 2) gives 1 + 1 and keeps a.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (((x / cell) + (y / cell)) % 2 == 1) t.SetPixel(x, y, b);
    t.Apply();
    return t;
}

Texture Texture::VerticalGradient(int width, int height, const Color& bottom, const Color& top) {
    Texture t(width, height, bottom);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach top: with height 5, row 2 gets 0.5. A
        // single row stays at bottom and avoids a division by zero.
        float f = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        Color c = math::Lerp(bottom, top, f);
        for (int x = 0; x < width; ++x) t.SetPixel(x, y, c);
    }
    t.Apply();
    return t;
}

}  // namespace engine
