#pragma once
#include <string>

#include "platform/FrameTimes.h"

namespace platform {

// What the player's frames cost, for the window: each frame's time (from its events to its
// swap, without the wait for the target rate) and draw calls go into FrameTimes, and once a
// second they are summed up over the second before as a line,
//     "Frames: 7.2 ms median, 9.8 ms 95th percentile, 36 draw calls (61 frames)"
// shown over the game while the overlay is on (F2, or two three-finger taps) and logged with
// `logging`. The text is built only then, at most once a second.
class FrameMonitor {
public:
    static constexpr double kDoubleTap = 0.4;  // seconds between the two three-finger taps

    FrameMonitor();

    void SetLogging(bool on) { logging_ = on; }
    void Toggle() { shown_ = !shown_; }
    bool Shown() const { return shown_; }
    // A third finger came down at `now` (seconds): the second such tap soon after the first
    // toggles the overlay.
    void ThreeFingerTap(double now);

    // A frame that ended at `now` (seconds, any steady clock) and took `seconds`.
    void Record(double now, double seconds, int drawCalls);
    // The overlay's line; empty until a second has been summed up while it was wanted.
    const std::string& Text() const { return text_; }
    FrameTimes& Times() { return times_; }

private:
    FrameTimes times_;
    std::string text_;
    bool logging_ = false, shown_ = false;
    double lastSummary_ = -1;
    double lastTap_ = -1e9;
};

}  // namespace platform
