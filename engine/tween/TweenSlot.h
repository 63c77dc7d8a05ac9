#pragma once
// The pooled records behind tween handles. Internal to the tween service: game code holds
// Tween handles, never these.
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenValue.h"

namespace engine {

enum class LoopType : std::uint8_t {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // every other loop runs back from the end value to the start value
    Incremental,  // every loop goes on from where the previous one ended (rotations restart)
};

// Which pool a handle points into. A callback entry of a sequence has no pool.
enum class TweenKind : std::uint8_t { None, Tweener, Sequence };

// Position of a record in its pool plus the generation it had when the handle was made;
// a killed or finished record moves to the next generation, so old handles read as empty.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // pools start at generation 1: a default id is empty
    TweenKind kind = TweenKind::None;

    bool operator==(const TweenId&) const = default;
};

// What tweeners and sequences share: timing, ease, loops, callbacks, link.
struct TweenSlotBase {
    TweenKind kind = TweenKind::None;  // which pool, and where in it: fixed for the record's life
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    bool inUse = false;   // holds a tween (live, or killed and waiting to be released)
    bool alive = false;   // neither finished nor killed
    bool paused = false;
    bool started = false;        // start values read and OnStart called
    bool completeFired = false;  // OnComplete called (in this pass of the parent sequence)
    bool unscaled = false;
    bool whilePaused = false;  // real time, even while the game is paused
    bool nested = false;  // owned by a sequence, advanced only through it
    TweenId parent;       // the owning sequence, when nested

    // Seconds since the tween began, delay included (local time in the parent when nested).
    double position = 0;
    float delay = 0;  // seconds
    int loops = 1;    // -1 for endless
    // Here, with the fields above, what every frame reads of a tween that waits (most of a
    // race's are delayed calls): one cache line or two, not five.
    std::shared_ptr<Liveness> link;  // the object this tween acts on, when linked
    std::function<void()> onUpdate;
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;

    Ease ease = Ease::Linear;
    float overshoot = 0;  // Back overshoot, Elastic amplitude, Flash count
    float period = 0;     // Elastic and Flash period
    bool useCurve = false;
    std::function<float(float)> curve;

    const void* id = nullptr;  // key for TweenService::Kill(id)

    std::function<void()> onStart, onStepComplete, onComplete, onKill;

    void ResetBase() {
        alive = paused = started = completeFired = unscaled = whilePaused = nested = useCurve = false;
        parent = {};
        position = 0;
        delay = 0;
        loops = 1;
        loopType = LoopType::Restart;
        completedLoops = 0;
        curve = nullptr;
        link.reset();
        id = nullptr;
        onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    }
};

template <class T>
struct TweenAccess {
    std::function<T()> get;  // empty for a tween with a fixed start value
    std::function<void(T)> set;
};

// Index order matters: the service reads the value type off the index.
using TweenAccessors = std::variant<std::monostate, TweenAccess<float>, TweenAccess<Vec2>, TweenAccess<Vec3>,
                                    TweenAccess<Color>, TweenAccess<Quat>, std::function<void()>>;
inline constexpr std::size_t kAccessRotation = 5;
inline constexpr std::size_t kAccessCall = 6;  // a delayed call

struct TweenerSlot : TweenSlotBase {
    float duration = 0;  // seconds of one loop
    TweenAccessors access;
    TweenBox start{}, end{}, change{};
    bool relative = false;
    bool startResolved = false;  // start and end are final (From, or a fixed start value)

    void Reset() {
        ResetBase();
        access = std::monostate{};
        start = end = change = TweenBox{};
        duration = 0;
        relative = startResolved = false;
    }
};

struct SequenceEntry {
    double start = 0;  // seconds into the sequence
    TweenId child;     // kind None: a callback
    std::function<void()> callback;
    bool fired = false;  // the callback ran in this pass
};

struct SequenceSlot : TweenSlotBase {
    std::vector<SequenceEntry> entries;  // ordered by start time; capacity kept across reuse
    double duration = 0;                 // seconds of one loop
    double lastStart = 0;                // where a Join goes
    int pass = 0;                        // loop the playhead is in
    double passTime = 0;                 // playhead within that loop, before easing

    void Reset() {
        ResetBase();
        entries.clear();
        duration = lastStart = passTime = 0;
        pass = 0;
    }
};

}  // namespace engine
