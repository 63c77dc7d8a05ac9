#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA8 image in memory, row 0 at the bottom (v = 0). The renderer uploads it and
// uploads it again when Version() changes (Apply after editing pixels).
class Texture {
public:
    enum class WrapMode { REPEAT, CLAMP };
    enum class FilterMode { POINT, BILINEAR };

    Texture() = default;
    Texture(int width, int height, const Color& fill = Color{});

    std::string name;
    WrapMode wrapMode = WrapMode::REPEAT;
    FilterMode filterMode = FilterMode::BILINEAR;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // 4 bytes per texel
    unsigned Version() const { return version_; }

    void Resize(int width, int height, const Color& fill = Color{});
    // Out-of-range texels are ignored (set) or read as clear black (get).
    void SetPixel(int x, int y, const Color& c);
    Color GetPixel(int x, int y) const;
    // Marks the edits done since the last Apply as ready for upload.
    void Apply() { ++version_; }

    static Texture SolidColor(int width, int height, const Color& c);
    static Texture Checker(int width, int height, int cell, const Color& a, const Color& b);
    // From `bottom` at row 0 to `top` at the last row.
    static Texture VerticalGradient(int width, int height, const Color& bottom, const Color& top);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 1;
};

}  // namespace engine
