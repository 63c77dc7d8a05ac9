#pragma once
#include <ctime>

namespace bench {

// Seconds of CPU time this thread has used: unlike wall time, it does not count the time
// other programs on a busy machine take, so ratios read in one run stay comparable.
inline double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace bench
