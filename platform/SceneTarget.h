#pragma once
#include <memory>

namespace platform {

class OffscreenTarget;

// Where the 3D scene is drawn before it reaches the output (the window, or a screenshot's
// target): a buffer of at most a budget of pixels, scaled up to the output with one filtered
// blit. A phone's full-resolution screen then costs what the budget costs, while the
// interface, drawn afterwards straight into the output, keeps every pixel of it and its text
// stays sharp. Multisampling is used only where the budget leaves room for the samples (an
// output of at most budget / samples pixels), and it is resolved into the output at the same
// size, as GLES 3 and WebGL 2 require of a multisampled source. An output that fits the budget
// without samples is drawn into straight, with no copy at all.
//
// Needs the GL context it was first used with for its whole life.
class SceneTarget {
public:
    struct Size {
        int width = 1, height = 1;  // pixels of the scene's buffer
        int samples = 0;            // 0: none
        float scale = 1;            // the buffer's width over the output's
        bool operator==(const Size&) const = default;
    };

    SceneTarget();
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // The scene's size for an output of `width` x `height`: the output's own when it fits
    // `pixelBudget` (0 or less: no budget), else the largest of the output's shape that fits
    // it; multisampled with the most of `samples`, 4 or 2, whose samples fit the budget too.
    static Size Choose(int width, int height, int pixelBudget, int samples);

    void SetPixelBudget(int pixels) { budget_ = pixels; }
    int PixelBudget() const { return budget_; }
    // The most samples wanted (0: none); the GL may offer fewer.
    void SetSamples(int samples) { samplesWanted_ = samples; }
    int SamplesWanted() const { return samplesWanted_; }
    // Off: the scene goes straight into the output at its size, whatever the budget and
    // samples say (a window's first frame: a software rasteriser builds its pipelines for
    // the copy and for samples at their first use).
    void SetEnabled(bool on) { enabled_ = on; }

    // Binds the framebuffer the scene of this frame is drawn into, for `output` (a GL
    // framebuffer name, 0 for the window's) of `width` x `height`, and returns its size.
    const Size& Begin(unsigned output, int width, int height);
    // Puts the drawn scene onto the output and binds the output, its viewport over all of it.
    // False when the GL refused to resolve the samples into the output: multisampling is
    // then dropped for good and the scene must be drawn again (Begin again).
    bool Finish();

    // The size of the last frame begun.
    const Size& Current() const { return size_; }
    // The scene of the last frame begun is drawn straight into the output.
    bool Direct() const { return !bufferUsed_; }

private:
    // Makes or resizes the buffer for the size chosen; false when the GL will not have it.
    bool Prepare(unsigned output);

    int budget_ = 0;
    int samplesWanted_ = 0;
    bool enabled_ = true;
    bool refused_ = false;  // the output took no copy: the scene goes straight into it
    bool copyChecked_ = false;
    Size size_;
    int outputWidth_ = 1, outputHeight_ = 1;
    unsigned output_ = 0;
    bool outputKnown_ = false;
    bool outputAlpha_ = true;  // a multisampled buffer resolves only into one of its format
    bool bufferUsed_ = false;
    int bufferSamplesAsked_ = 0;
    bool bufferAlpha_ = true;
    std::unique_ptr<OffscreenTarget> buffer_;
};

}  // namespace platform
