#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace app {

// Times the game's start-up in steps, from the start of the process (as the system counts
// it, so "launch", the loading of the libraries before main, is in) to the first frame
// shown, for the log line
//   Start-up: first frame 182 ms (launch 18, content 2, window 82, ..., first frame 45)
// that docs/performance.md reads.
class StartupClock {
public:
    StartupClock();

    // Ends the step called `name` now; it began where the previous one ended.
    void Mark(const char* name);
    // The log line: the time from the start of the process to the last mark, and each step.
    std::string Line() const;

    // A member that marks the end of a step once the members before it are made:
    //     platform::Window window_;
    //     StartupClock::Step windowMade_{startup_, "window"};
    struct Step {
        Step(StartupClock& clock, const char* name) { clock.Mark(name); }
    };

private:
    using Clock = std::chrono::steady_clock;
    struct Mark_ {
        const char* name;
        Clock::time_point at;
    };
    Clock::time_point start_;
    std::vector<Mark_> marks_;
};

}  // namespace app
