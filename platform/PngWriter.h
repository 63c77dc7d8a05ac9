#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Writes RGBA8 pixels as a PNG file.
class PngWriter {
public:
    // `rgba` holds `height` rows of `width` pixels, row 0 at the bottom as the GL reads them;
    // the file gets them top row first. False when the file cannot be written.
    static bool WriteBottomUp(const std::string& path, int width, int height, const std::uint8_t* rgba);
};

}  // namespace platform
