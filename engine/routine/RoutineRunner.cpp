#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
std::int64_t CurrentFrame() {
    World* w = World::CurrentOrNull();
    return w ? w->GetTime().FrameCount() : 0;
}
}  // namespace detail

RoutineRunner::RoutineRunner() { entries_.reserve(64); }

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    // From here the runner owns the coroutine, so each later path must store the handle or destroy
    // it.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner.Owner().ActiveInHierarchy()) {
        h.destroy();  // like an inactive object, it runs nothing
        return {};
    }
    // Ids start at 1, so the 0 of a default RoutineHandle matches no entry.
    std::uint64_t id = nextId_++;
    entries_.push_back(Entry{Ref<Component>(owner), &owner, h, id});
    // Resume through the index: the routine may start others and grow the list.
    std::size_t index = entries_.size() - 1;
    bool alive = Resume(entries_[index]);
    FinishResume(id, alive);
    if (!ticking_) Compact();
    return alive ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineRunner::FinishResume(std::uint64_t id, bool alive) {
    // Look the entry up again: the routine may have started others and moved the vector.
    for (auto& e : entries_)
        if (e.id == id && e.handle && (!alive || e.stopRequested)) {
            e.handle.destroy();
            e.handle = {};
        }
}

void RoutineRunner::Kill(Entry& e) {
    if (!e.handle) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a routine that stops
    // itself must first reach a suspension.
    if (e.handle == running_) {
        e.stopRequested = true;  // destroyed once it has suspended
        return;
    }
    e.handle.destroy();
    e.handle = {};
}

bool RoutineRunner::Resume(Entry& e) {
    // Copied because resuming may grow the vector and leave e dangling; only h is used afterwards.
    Routine::Handle h = e.handle;
    h.promise().wait = Routine::Wait::NONE;
    // A routine may start another while it runs. The nested Resume makes the inner one current,
    // then puts the outer one back.
    Routine::Handle outer = std::exchange(running_, h);
    h.resume();
    running_ = outer;
    // The promise is still readable here because the coroutine also suspends at its end. An
    // escaped exception is logged and ends this routine alone.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(ex.what());
        } catch (...) {
            Log::Error("unknown error in a routine");
        }
        return false;
    }
    return !h.done();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) Kill(e);
    if (!ticking_) Compact();
}

void RoutineRunner::StopAll(const Component& owner) {
    // The owner pointer is only compared, never dereferenced; Tick reaches the component through
    // ref.
    for (auto& e : entries_)
        if (e.owner == &owner) Kill(e);
    if (!ticking_) Compact();
}

void RoutineRunner::Tick(const Time& time) {
    ticking_ = true;
    std::size_t count = entries_.size();  // routines started during this tick wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].handle) continue;
        if (!entries_[i].ref || !entries_[i].ref->Owner().ActiveInHierarchy()) {
            Kill(entries_[i]);
            continue;
        }
        auto& p = entries_[i].handle.promise();
        if (p.sinceFrame >= time.FrameCount()) continue;
        bool ready = false;
        switch (p.wait) {
            case Routine::Wait::NONE:
            case Routine::Wait::NEXT_FRAME: ready = true; break;
            case Routine::Wait::SCALED:
                p.remaining -= time.DeltaTime();
                ready = p.remaining <= 1e-5f;
                break;
            case Routine::Wait::REALTIME:
                p.remaining -= time.PlayDeltaTime();  // stands while the game is paused
                ready = p.remaining <= 1e-5f;
                break;
        }
        if (!ready) continue;
        std::uint64_t id = entries_[i].id;
        FinishResume(id, Resume(entries_[i]));
    }
    ticking_ = false;
    Compact();
}

void RoutineRunner::Compact() {
    // remove_if keeps the order, so the remaining routines still run in the order they were
    // started.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

std::size_t RoutineRunner::Count() const {
    // Skips entries that ended during a tick and are not yet compacted.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.handle); }));
}

}  // namespace engine
