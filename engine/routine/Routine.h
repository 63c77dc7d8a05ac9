#pragma once
#include "engine/routine/Coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// A timed routine of a component, written as a C++20 coroutine:
//
//   Routine Blink() { co_await WaitForSeconds(0.5f); light.SetEnabled(false); co_await NextFrame(); }
//
// The world resumes it once per frame, after every Update. Waiting in scaled time slows
// down with the time scale; waiting in real time does not.
class Routine {
public:
    enum class Wait { NONE, NEXT_FRAME, SCALED, REALTIME };

    struct promise_type {
        Wait wait = Wait::NONE;
        float remaining = 0;          // seconds still to wait
        std::int64_t sinceFrame = 0;  // frame in which the wait began: it never ends in that frame
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a running routine; stays harmless once the routine is over.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
std::int64_t CurrentFrame();
struct TimedWait {
    Routine::Wait kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().remaining = seconds;
        h.promise().sinceFrame = CurrentFrame();
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of scaled time.
struct WaitForSeconds : detail::TimedWait {
    explicit WaitForSeconds(float s) : TimedWait{Routine::Wait::SCALED, s} {}
};
// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::TimedWait {
    explicit WaitForSecondsRealtime(float s) : TimedWait{Routine::Wait::REALTIME, s} {}
};
// Waits until the next frame.
struct NextFrame : detail::TimedWait {
    NextFrame() : TimedWait{Routine::Wait::NEXT_FRAME, 0} {}
};

}  // namespace engine
