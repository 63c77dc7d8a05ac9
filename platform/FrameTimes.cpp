#include "platform/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace platform {

void FrameTimes::Add(double now, double seconds, int drawCalls) {
    frames_[next_] = Frame{now, static_cast<float>(seconds), drawCalls};
    next_ = (next_ + 1) % kCapacity;
    count_ = std::min(count_ + 1, kCapacity);
}

FrameTimes::Summary FrameTimes::Over(double now, double window) {
    Summary s;
    int n = 0;
    // Newest first, back to the first frame that ended before the stretch.
    for (int i = 0; i < count_; ++i) {
        const Frame& f = frames_[(next_ - 1 - i + kCapacity) % kCapacity];
        if (f.end <= now - window) break;
        sorted_[n++] = f.seconds;
        s.mostDrawCalls = std::max(s.mostDrawCalls, f.drawCalls);
    }
    s.frames = n;
    if (n == 0) return s;
    // The nearest-rank percentiles: the smallest time that at least p of the frames do not exceed.
    auto rank = [&](double p) {
        const int k = std::clamp(static_cast<int>(std::ceil(p * n)) - 1, 0, n - 1);
        std::nth_element(sorted_.begin(), sorted_.begin() + k, sorted_.begin() + n);
        return static_cast<double>(sorted_[k]);
    };
    s.median = rank(0.5);
    s.percentile95 = rank(0.95);
    return s;
}

}  // namespace platform
