#include "platform/FramePacer.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

double FramePacer::Next(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        deadline_ = -1;
        return 0;
    }
    const double period = 1.0 / targetFrameRate;
    if (deadline_ < 0) deadline_ = now;
    deadline_ += period;
    if (deadline_ < now - period) deadline_ = now;
    return std::max(0.0, deadline_ - now);
}

void FramePacer::Wait(int targetFrameRate) {
    const double wait = Next(Seconds(), targetFrameRate);
    if (wait <= 0) return;
    const double until = deadline_;
    // The OS sleeps in coarse steps: sleep most of the wait, spin the last millisecond.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.0015) * 1000.0));
    while (Seconds() < until) {
    }
}

}  // namespace platform
