#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

class TweenService;

// A handle to a tween, sequence or delayed call of a TweenService. It is a small value:
// copy it, keep it in a field, compare it. Once what it names has finished or been killed
// the handle reads as empty (IsActive() false), and every method on an empty handle does
// nothing, so `tween.Kill()` is always safe. A default handle is empty.
//
// The setters return the handle so that a tween reads as one line:
//     tweens.To(get, set, 1.f, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete(fn);
// Settings that shape the start (delay, relative, From) only apply before the tween starts.
class Tween {
public:
    Tween() = default;

    bool IsActive() const;     // not yet finished or killed
    bool IsPlaying() const;    // active and not paused (waiting out its delay counts)
    bool IsSequence() const;   // a sequence (active or not)
    bool IsNested() const;     // active and owned by a sequence
    explicit operator bool() const { return IsActive(); }

    // Seconds played after the delay, over all loops or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless); 0 for an empty handle.
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);  // with the ease's default overshoot and period
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.f);
    Tween& SetEase(std::function<float(float)> curve);  // progress 0..1 to eased progress
    Tween& SetDelay(float seconds);
    // loops: number of runs, -1 for endless (runs once inside a sequence).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value counts from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Runs from the given end value back to the current value: the current value is read
    // and the target jumps to the end value now (plus the current value when relative).
    Tween& From(bool relative = false);
    // true: advanced by unscaled (real) time; false (default): by scaled time.
    Tween& SetUpdate(bool unscaled);
    // Advanced by real time even while the game is paused: the interface's own motion (a
    // column that slides out of a paused race). Implies unscaled.
    Tween& SetRunWhilePaused();
    // Once `object` is destroyed the tween dies quietly: no setter, no callback, not even
    // OnKill. The object must outlive nothing: only its liveness token is kept.
    Tween& SetLink(const Object& object);
    Tween& SetId(const void* id);

    Tween& OnStart(std::function<void()> fn);         // once, when the delay is over
    Tween& OnUpdate(std::function<void()> fn);        // after every step that sets a value
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of each loop
    Tween& OnComplete(std::function<void()> fn);      // once, at the very end
    Tween& OnKill(std::function<void()> fn);          // when it dies, finished or killed

    // Sequence building; a sequence only takes tweens that have not started and that are in
    // no other sequence, and only until it starts itself. The sequence owns what it takes.
    Tween& Append(const Tween& tween);                 // after everything so far
    Tween& Join(const Tween& tween);                   // alongside the last thing added
    Tween& Insert(float atSeconds, const Tween& tween);
    Tween& Prepend(const Tween& tween);                // before everything, pushing it later
    Tween& AppendInterval(float seconds);
    Tween& PrependInterval(float seconds);
    Tween& AppendCallback(std::function<void()> fn);
    Tween& PrependCallback(std::function<void()> fn);
    Tween& InsertCallback(float atSeconds, std::function<void()> fn);

    // Stops it where it stands (OnKill runs, OnComplete does not), or, with complete, first
    // jumps to the end as Complete() does. A tween inside a sequence leaves that sequence.
    void Kill(bool complete = false);
    // Jumps to the end: the final value is set, OnUpdate and OnComplete run, then OnKill.
    // Endless loops end after the current loop. Ignored on a tween inside a sequence.
    void Complete();
    void Pause();
    void Play();

    bool operator==(const Tween& other) const { return service_ == other.service_ && id_ == other.id_; }

private:
    friend class TweenService;
    Tween(TweenService* service, std::shared_ptr<Liveness> serviceLife, TweenId id)
        : service_(service), serviceLife_(std::move(serviceLife)), id_(id) {}

    TweenService* Service() const;  // null once the service is gone
    TweenSlotBase* Slot() const;
    TweenerSlot* Tweener() const;
    SequenceSlot* Sequence(const char* operation) const;

    TweenService* service_ = nullptr;
    std::shared_ptr<Liveness> serviceLife_;  // the service may be destroyed before a handle
    TweenId id_;
};

}  // namespace engine
