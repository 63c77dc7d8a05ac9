#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the routines of every component: resumes each once per frame when its wait is over,
// and ends them with their component's object.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    // Resumes the routines whose wait is over. `frame` is the world's frame count.
    void Tick(const Time& time);
    std::size_t Count() const;

private:
    struct Entry {
        Ref<Component> ref;
        const Component* owner;
        Routine::Handle handle;
        std::uint64_t id;
        bool stopRequested = false;  // asked to stop while it was running
    };
    bool Resume(Entry& e);  // false when the routine is over
    void Kill(Entry& e);
    void FinishResume(std::uint64_t id, bool alive);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool ticking_ = false;
    Routine::Handle running_;
};

}  // namespace engine
