#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A framebuffer to draw a frame into without a window: colour and depth at a chosen size,
// multisampled where the GL allows (resolved into a plain colour buffer for reading).
// Needs a current GLES3 context (a HeadlessContext or a Window's) for its whole life.
class OffscreenTarget {
public:
    // `samples` > 1 asks for multisampling; it is clamped to what the GL offers. Without
    // `alpha` the colour is RGB, as a window's often is: a multisampled target can be
    // resolved only into a buffer of its own format.
    OffscreenTarget(int width, int height, int samples = 4, bool alpha = true);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Keeps the sample count; a no-op when the size is unchanged.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }
    unsigned Framebuffer() const { return drawFbo_; }

    // Makes this the framebuffer drawn into and sets the viewport to all of it.
    void Bind() const;
    // The drawn pixels, RGBA8, row 0 at the bottom; `rgba` is resized (reuse it to avoid
    // allocating). Resolves multisampling first.
    void ReadPixels(std::vector<std::uint8_t>& rgba);
    // The drawn pixels as a PNG, top row first. False (with a log line) when it fails.
    bool WritePng(const std::string& path);

private:
    void Create();
    void CreateResolve();
    void Destroy();

    int width_, height_;
    int samples_;
    unsigned colorFormat_;
    unsigned drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    unsigned resolveFbo_ = 0, resolveRb_ = 0;  // multisampled targets only
    std::vector<std::uint8_t> scratch_;
};

}  // namespace platform
