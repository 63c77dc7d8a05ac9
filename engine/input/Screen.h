#pragma once

namespace engine {

// The screen (or window) size in pixels and its density. The platform layer sets it when
// the window opens or changes; headless runs keep a phone-portrait default.
class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160.0f;
};

}  // namespace engine
