#pragma once

namespace platform {

// Holds frames to a target rate when vertical sync does not: each frame starts one period
// after the last one was due. A frame that runs more than a period late starts the count
// afresh from now, so a hitch is not followed by a burst of rushed frames.
class FramePacer {
public:
    // Seconds to wait before the next frame, for a frame that ended at `now` (seconds, any
    // steady clock). No wait for a target of 0 or less (as fast as it goes).
    double Next(double now, int targetFrameRate);
    // Sleeps for Next(now, targetFrameRate) on SDL's clock, with a short spin at the end
    // for precision.
    void Wait(int targetFrameRate);
    void Reset() { deadline_ = -1; }

private:
    double deadline_ = -1;
};

}  // namespace platform
