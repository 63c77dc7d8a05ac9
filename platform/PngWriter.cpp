#include "platform/PngWriter.h"

#include <cstddef>

// stb's implementation is not written for -Wextra; its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace platform {

bool PngWriter::WriteBottomUp(const std::string& path, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    const int stride = width * 4;
    // Start at the top row and step backwards, so the file is written top down without a copy.
    const std::uint8_t* top = rgba + static_cast<std::ptrdiff_t>(height - 1) * stride;
    return stbi_write_png(path.c_str(), width, height, 4, top, -stride) != 0;
}

}  // namespace platform
