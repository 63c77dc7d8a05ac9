#include "platform/FrameMonitor.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace platform {

FrameMonitor::FrameMonitor() { text_.reserve(128); }

void FrameMonitor::ThreeFingerTap(double now) {
    if (now - lastTap_ <= kDoubleTap) {
        Toggle();
        lastTap_ = -1e9;  // a third tap starts a new pair
    } else {
        lastTap_ = now;
    }
}

void FrameMonitor::Record(double now, double seconds, int drawCalls) {
    times_.Add(now, seconds, drawCalls);
    if (lastSummary_ < 0) lastSummary_ = now;
    if (now - lastSummary_ < 1.0) return;
    lastSummary_ = now;
    if (!logging_ && !shown_) return;
    const FrameTimes::Summary s = times_.Over(now);
    char line[128];
    std::snprintf(line, sizeof line, "Frames: %.1f ms median, %.1f ms 95th percentile, %d draw calls (%d frames)",
                  s.median * 1000.0, s.percentile95 * 1000.0, s.mostDrawCalls, s.frames);
    text_ = line;
    if (logging_) engine::Log::Info(text_);
}

}  // namespace platform
