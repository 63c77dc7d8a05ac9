#include "StartupClock.h"

#include <cmath>
#include <fstream>
#include <sstream>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace app {

namespace {

// How long ago the process started, from its start time in /proc (in clock ticks since
// boot, usually 10 ms each) against the boot clock; zero where that cannot be read.
std::chrono::milliseconds SinceProcessStart() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the program's name in parentheses and may hold spaces: count
    // from the last ')', which ends field 2. The start time is field 22: skip fields 3 to 21.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream rest(text.substr(close + 1));
    std::string field;
    for (int i = 0; i < 19 && rest >> field; ++i) {
    }
    long long ticks = 0;
    if (!(rest >> ticks)) return {};
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return {};
    const double ago = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - static_cast<double>(ticks) / perSecond;
    if (ago < 0 || ago > 60) return {};  // a clock that disagrees: no guess
    return std::chrono::milliseconds(std::lround(ago * 1000));
#else
    return {};
#endif
}

long long Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

}  // namespace

StartupClock::StartupClock() {
    const Clock::time_point now = Clock::now();
    const std::chrono::milliseconds ago = SinceProcessStart();
    start_ = now - ago;
    marks_.reserve(12);
    if (ago.count() > 0) marks_.push_back({"launch", now});
}

void StartupClock::Mark(const char* name) { marks_.push_back({name, Clock::now()}); }

std::string StartupClock::Line() const {
    const Clock::time_point end = marks_.empty() ? start_ : marks_.back().at;
    std::string line = "Start-up: first frame " + std::to_string(Millis(end - start_)) + " ms (";
    Clock::time_point from = start_;
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        line += (i ? ", " : "") + std::string(marks_[i].name) + " " + std::to_string(Millis(marks_[i].at - from));
        from = marks_[i].at;
    }
    return line + ")";
}

}  // namespace app
