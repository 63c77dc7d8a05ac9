#pragma once
#include <array>

namespace platform {

// The times of the last frames, kept in a ring with the moment each ended and its draw
// calls, summed up over a recent stretch: the median and the 95th percentile of the frame
// time, and the most draw calls. Nothing is allocated after construction.
class FrameTimes {
public:
    static constexpr int kCapacity = 1024;  // frames; a second of frames at up to 1,000 per second

    struct Summary {
        int frames = 0;            // in the stretch; 0: no frame, and the rest is 0 too
        double median = 0;         // seconds
        double percentile95 = 0;   // seconds: 95 of 100 frames took no longer
        int mostDrawCalls = 0;
    };

    // A frame that ended at `now` (seconds, any steady clock) and took `seconds`.
    void Add(double now, double seconds, int drawCalls);
    // The frames that ended in the `window` seconds up to `now`.
    Summary Over(double now, double window = 1.0);
    int Count() const { return count_; }

private:
    struct Frame {
        double end;
        float seconds;
        int drawCalls;
    };
    std::array<Frame, kCapacity> frames_{};
    std::array<float, kCapacity> sorted_{};  // scratch for the percentiles
    int next_ = 0, count_ = 0;
};

}  // namespace platform
