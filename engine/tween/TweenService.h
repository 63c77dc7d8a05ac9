#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

// Runs the tweens, sequences and delayed calls of a world. The world owns one and calls
// Advance once per frame, after routines and before LateUpdate.
//
// Timing: a tween of duration d reaches its end value on the Advance that takes it to d or
// past it, and calls OnComplete then; a delay uses up time first and the rest of that frame
// goes into the tween. A tween of duration 0 completes on the next Advance. Start values
// are read through the getter when the tween starts (after its delay, or when a sequence
// reaches it).
//
// Callbacks may create and kill tweens freely: a tween killed from a callback is not
// advanced again, a tween created in a callback starts on the next Advance. An exception
// thrown by a setter or callback during Advance is logged and kills that tween (the whole
// sequence, for a tween inside one); the others go on.
//
// Records come from pools sized at construction (SetCapacity raises them), so steady play
// does not allocate; a pool that runs out doubles and logs a warning.
class TweenService {
public:
    explicit TweenService(int tweenCapacity = 200, int sequenceCapacity = 50);
    ~TweenService();
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // scaledDt: the frame's scaled delta time; unscaledDt: its unscaled time of play (0 while
    // the game is paused); realDt: its real time, for the tweens that run while paused.
    void Advance(float scaledDt, float unscaledDt, float realDt);
    void Advance(float scaledDt, float unscaledDt) { Advance(scaledDt, unscaledDt, unscaledDt); }

    // Tweens a value from what `get` returns when the tween starts to `end`.
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    Tween To(std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration);
    // A float from `from` to `to`, handed to `onValue` at every step.
    Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    Tween Sequence();
    // Calls fn once after `seconds` of scaled time (or of real time when unscaled).
    Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

    // Kills every tween (completing them first when asked); returns how many were live.
    int KillAll(bool complete = false);
    // Kills every tween whose SetId key is `id`, nested ones included; returns the count.
    // A null id matches nothing.
    int Kill(const void* id, bool complete = false);
    // Live tweens, sequences and delayed calls not inside a sequence.
    int ActiveCount() const;

    // Raises the pools to at least these sizes (never shrinks them).
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(tweeners_.size()); }
    int SequenceCapacity() const { return static_cast<int>(sequences_.size()); }

    // Ease of new tweens (sequences start Linear). OutQuad unless changed.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

private:
    friend class Tween;

    // Nesting of calls that may run game code; records killed meanwhile are released when
    // the outermost one returns, so a running callback is never destroyed under itself.
    class CallScope {
    public:
        explicit CallScope(TweenService& s) : s_(s) { ++s_.depth_; }
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        TweenService& s_;
    };

    Tween Handle(TweenId id);
    TweenSlotBase* Find(const TweenId& id);
    const TweenSlotBase* Find(const TweenId& id) const;
    TweenerSlot* FindTweener(const TweenId& id);
    SequenceSlot* FindSequence(const TweenId& id);
    bool Owns(const Tween& handle) const { return handle.service_ == this; }

    TweenId NewTweener(TweenAccessors access, const TweenBox& end, float duration);
    TweenId NewSequence();
    void Grow(bool tweeners, std::size_t atLeast);
    void Track(TweenId id);  // into the list of top-level tweens

    // Stepping. Each returns false when the tween died on the way (killed from a callback,
    // its linked object destroyed), so the caller stops touching it.
    // After the frame's time went into c->position (c: the live record of id).
    bool StepTopLevel(TweenId id, TweenSlotBase* c);
    bool GotoTweener(TweenId id, double position, bool backward);
    // A top-level delayed call in its delay or its wait, with nothing to do this step.
    static bool CallStillWaiting(const TweenerSlot& s);
    bool GotoSequence(TweenId id, double position, bool backward);
    bool RunPass(TweenId id, int pass, double fromTime, double toTime);
    bool MovePlayhead(TweenId id, double from, double to);
    void ResetForPass(TweenId id);
    double PlayheadAt(const SequenceSlot& q, int pass, double time) const;
    void StartTweener(TweenerSlot& s);
    void ApplyValue(TweenerSlot& s, int loop, float eased);
    bool Call(TweenId id, std::function<void()> TweenSlotBase::*callback);
    // False once the tween or a sequence holding it is dead or has lost its linked object
    // (which kills it quietly). The common tween has no link and no parent: no walk.
    bool CheckLink(TweenId id) {
        const TweenSlotBase* s = Find(id);
        return (s && !s->link && !s->nested) || CheckLinkChain(id);
    }
    bool CheckLinkChain(TweenId id);
    double Span(const TweenSlotBase& s) const;
    double OneLoop(TweenId id) const;
    double OneLoopOf(const TweenSlotBase& s) const;
    float Eased(const TweenSlotBase& s, float progress) const;

    // Ending. Kill: OnKill then release. Quiet: no callback at all.
    void Finish(TweenId id);
    void KillWithCallbacks(TweenId id, bool complete);
    void KillQuiet(TweenId id);
    void MarkDead(TweenId id);  // children of a sequence die with it
    void CompleteTween(TweenId id);
    void KillFromHandle(TweenId id, bool complete);
    void CompleteFromHandle(TweenId id);
    void ResolveFrom(TweenId id, bool relative);
    void ReleasePending();
    void CompactTracked();

    // Sequence building, for the Tween handle.
    enum class Place { Append, Join, Insert, Prepend };
    void AddToSequence(TweenId seq, const Tween& child, Place place, double at);
    void AddCallback(TweenId seq, std::function<void()> fn, Place place, double at);
    void AddInterval(TweenId seq, double seconds, bool prepend);
    bool CanEdit(TweenId seq, const char* operation);

    std::deque<TweenerSlot> tweeners_;  // a deque keeps records in place while it grows
    std::deque<SequenceSlot> sequences_;
    // Where each record lives, indexed as the pools: a lookup per step costs a load, not a
    // deque's block arithmetic.
    std::vector<TweenerSlot*> tweenerAt_;
    std::vector<SequenceSlot*> sequenceAt_;
    std::vector<std::uint32_t> freeTweeners_, freeSequences_;
    std::vector<TweenId> tracked_;  // top-level tweens in creation order
    std::vector<TweenId> pending_;  // killed, waiting for release
    bool trackedStale_ = false;     // a tracked tween died or went into a sequence since the last compaction
    int depth_ = 0;
    bool advancing_ = false;
    Ease defaultEase_ = Ease::OutQuad;
    std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
};

inline const TweenSlotBase* TweenService::Find(const TweenId& id) const {
    const TweenSlotBase* s = nullptr;
    if (id.kind == TweenKind::Tweener && id.index < tweenerAt_.size())
        s = tweenerAt_[id.index];
    else if (id.kind == TweenKind::Sequence && id.index < sequenceAt_.size())
        s = sequenceAt_[id.index];
    return (s && s->alive && s->generation == id.generation) ? s : nullptr;
}

inline TweenSlotBase* TweenService::Find(const TweenId& id) {
    return const_cast<TweenSlotBase*>(static_cast<const TweenService*>(this)->Find(id));
}

}  // namespace engine
