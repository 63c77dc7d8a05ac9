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
        const int w = width > 0 ? width : 1, h = height > 0 ? height : 1;
        if (w != width_ || h != height_) ++sizeChanges_;
        width_ = w;
        height_ = h;
    }
    // Bumped whenever the size changes (the interface lays out again after one).
    static unsigned SizeChanges() { return sizeChanges_; }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
    // How many widths of the screen make one full steering drag: 1 where the game fills the
    // screen; more where it is a column in something wider (a page held sideways), so that a
    // drag turns by the finger's travel on the device's shorter side, not on the column.
    static float DragSpan() { return dragSpan_; }
    static void SetDragSpan(float widths) { dragSpan_ = widths >= 1.0f ? widths : 1.0f; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 160.0f;
    static inline unsigned sizeChanges_ = 0;
    static inline float dragSpan_ = 1.0f;
};

}  // namespace engine
