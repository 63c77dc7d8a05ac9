#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Room for the steps of a typical sequence; a longer one grows its own list once and keeps
// the room when its record is reused.
constexpr std::size_t kEntriesPerSequence = 16;
constexpr double kEndless = std::numeric_limits<double>::infinity();

// Which loop time t (after the delay) falls in, and where in it. A time exactly on a loop's
// end belongs to that loop, so the frame that reaches it shows the loop's end value.
void LoopAt(double t, double one, int loops, bool done, int& loop, double& within) {
    // With 2 s loops and 3 runs, t = 4.5 gives loop 2 and 0.5 s within it, while t = 6 is done and
    // gives loop 2 at its full 2 s. Zero length without done stays at loop 0, which avoids the
    // division.
    if (done) {
        loop = std::max(loops, 1) - 1;
        within = one;
    } else if (t <= 0 || one <= 0) {
        loop = 0;
        within = 0;
    } else {
        loop = static_cast<int>(std::ceil(t / one)) - 1;
        within = t - loop * one;
    }
}

bool IsForwardPass(const TweenSlotBase& s, int pass) { return !(s.loopType == LoopType::Yoyo && pass % 2 == 1); }

template <class T>
TweenBox Read(const TweenAccess<T>& a) {
    return TweenValue<T>::Box(a.get());
}

// Reads the current value through the getter; false when the tween has none.
bool ReadCurrent(const TweenAccessors& access, TweenBox& out) {
    // std::get needs the index as a constant, hence one case for each value type. An access
    // without a value falls to default and leaves out as it was.
    switch (access.index()) {
        case 1: if (auto& a = std::get<1>(access); a.get) { out = Read(a); return true; } break;
        case 2: if (auto& a = std::get<2>(access); a.get) { out = Read(a); return true; } break;
        case 3: if (auto& a = std::get<3>(access); a.get) { out = Read(a); return true; } break;
        case 4: if (auto& a = std::get<4>(access); a.get) { out = Read(a); return true; } break;
        case 5: if (auto& a = std::get<5>(access); a.get) { out = Read(a); return true; } break;
        default: break;
    }
    return false;
}

template <class T>
void Write(const TweenAccess<T>& a, const TweenBox& v) {
    if (a.set) a.set(TweenValue<T>::Unbox(v));
}

void WriteValue(const TweenAccessors& access, const TweenBox& v) {
    switch (access.index()) {
        case 1: Write(std::get<1>(access), v); break;
        case 2: Write(std::get<2>(access), v); break;
        case 3: Write(std::get<3>(access), v); break;
        case 4: Write(std::get<4>(access), v); break;
        case 5: Write(std::get<5>(access), v); break;
        default: break;
    }
}

TweenBox Offset(const TweenAccessors& access, const TweenBox& from, const TweenBox& by) {
    return access.index() == kAccessRotation ? tweenbox::ComposeRotation(from, by) : tweenbox::Add(from, by);
}

}  // namespace

TweenService::CallScope::~CallScope() {
    // Scopes nest when a callback calls back into the service. Only the outermost one releases, so
    // pointers to records held further up the stack stay usable.
    if (--s_.depth_ == 0) s_.ReleasePending();
}

TweenService::TweenService(int tweenCapacity, int sequenceCapacity) {
    // At least one record of each sort, because a full pool grows by doubling and 0 would stay 0.
    SetCapacity(std::max(tweenCapacity, 1), std::max(sequenceCapacity, 1));
}

TweenService::~TweenService() { life_->alive = false; }

// ---------------------------------------------------------------------------------------
// Pools

void TweenService::SetCapacity(int tweens, int sequences) {
    if (tweens > TweenCapacity()) Grow(true, static_cast<std::size_t>(tweens));
    if (sequences > SequenceCapacity()) Grow(false, static_cast<std::size_t>(sequences));
}

void TweenService::Grow(bool tweeners, std::size_t size) {
    if (tweeners) {
        const std::size_t old = tweeners_.size();
        tweeners_.resize(size);
        for (std::size_t i = old; i < size; ++i) {
            tweeners_[i].kind = TweenKind::Tweener;
            tweeners_[i].index = static_cast<std::uint32_t>(i);
        }
        tweenerAt_.resize(size);
        for (std::size_t i = 0; i < size; ++i) tweenerAt_[i] = &tweeners_[i];
        freeTweeners_.reserve(size);
        // Lowest index on top, so records are used in order.
        for (std::size_t i = size; i-- > old;) freeTweeners_.push_back(static_cast<std::uint32_t>(i));
    } else {
        const std::size_t old = sequences_.size();
        sequences_.resize(size);
        for (std::size_t i = old; i < size; ++i) {
            sequences_[i].kind = TweenKind::Sequence;
            sequences_[i].index = static_cast<std::uint32_t>(i);
            sequences_[i].entries.reserve(kEntriesPerSequence);
        }
        sequenceAt_.resize(size);
        for (std::size_t i = 0; i < size; ++i) sequenceAt_[i] = &sequences_[i];
        freeSequences_.reserve(size);
        for (std::size_t i = size; i-- > old;) freeSequences_.push_back(static_cast<std::uint32_t>(i));
    }
    const std::size_t total = tweeners_.size() + sequences_.size();
    tracked_.reserve(total);
    pending_.reserve(total);
}

TweenerSlot* TweenService::FindTweener(const TweenId& id) {
    return id.kind == TweenKind::Tweener ? static_cast<TweenerSlot*>(Find(id)) : nullptr;
}

SequenceSlot* TweenService::FindSequence(const TweenId& id) {
    return id.kind == TweenKind::Sequence ? static_cast<SequenceSlot*>(Find(id)) : nullptr;
}

Tween TweenService::Handle(TweenId id) { return Tween(this, life_, id); }

// Advance and KillAll walk tracked_ by index, so entries must not be moved while either is on the
// stack; the list simply grows then.
void TweenService::Track(TweenId id) {
    // Outside a frame, drop dead entries before the list would have to grow.
    if (tracked_.size() == tracked_.capacity() && depth_ == 0 && !advancing_) CompactTracked();
    tracked_.push_back(id);
}

TweenId TweenService::NewTweener(TweenAccessors access, const TweenBox& end, float duration) {
    if (freeTweeners_.empty()) {
        const std::size_t old = tweeners_.size();
        Grow(true, old * 2);
        Log::Warning("Tween pool full: grew from " + std::to_string(old) + " to " +
                     std::to_string(tweeners_.size()) + " tweens");
    }
    const std::uint32_t index = freeTweeners_.back();
    freeTweeners_.pop_back();
    TweenerSlot& s = tweeners_[index];
    s.inUse = s.alive = true;
    s.access = std::move(access);
    s.end = end;
    s.duration = std::max(duration, 0.f);
    s.ease = defaultEase_;
    s.overshoot = ease::DefaultOvershoot(defaultEase_);
    s.period = ease::DefaultPeriod(defaultEase_);
    const TweenId id{index, s.generation, TweenKind::Tweener};
    Track(id);
    return id;
}

TweenId TweenService::NewSequence() {
    if (freeSequences_.empty()) {
        const std::size_t old = sequences_.size();
        Grow(false, old * 2);
        Log::Warning("Tween pool full: grew from " + std::to_string(old) + " to " +
                     std::to_string(sequences_.size()) + " sequences");
    }
    const std::uint32_t index = freeSequences_.back();
    freeSequences_.pop_back();
    SequenceSlot& q = sequences_[index];
    q.inUse = q.alive = true;
    // A sequence's ease bends the time of all its children, so it starts linear instead of taking
    // defaultEase_.
    q.ease = Ease::Linear;
    const TweenId id{index, q.generation, TweenKind::Sequence};
    Track(id);
    return id;
}

// ---------------------------------------------------------------------------------------
// Creation

Tween TweenService::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Handle(NewTweener(TweenAccess<float>{std::move(get), std::move(set)}, TweenValue<float>::Box(end),
                             duration));
}

Tween TweenService::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Handle(
        NewTweener(TweenAccess<Vec2>{std::move(get), std::move(set)}, TweenValue<Vec2>::Box(end), duration));
}

Tween TweenService::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Handle(
        NewTweener(TweenAccess<Vec3>{std::move(get), std::move(set)}, TweenValue<Vec3>::Box(end), duration));
}

Tween TweenService::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Handle(NewTweener(TweenAccess<Color>{std::move(get), std::move(set)}, TweenValue<Color>::Box(end),
                             duration));
}

Tween TweenService::To(std::function<Quat()> get, std::function<void(Quat)> set, Quat end, float duration) {
    return Handle(
        NewTweener(TweenAccess<Quat>{std::move(get), std::move(set)}, TweenValue<Quat>::Box(end), duration));
}

Tween TweenService::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // There is no getter to ask, so from is stored now, and startResolved keeps StartTweener,
    // From() and SetRelative() from changing it.
    const TweenId id =
        NewTweener(TweenAccess<float>{nullptr, std::move(onValue)}, TweenValue<float>::Box(to), duration);
    TweenerSlot& s = tweeners_[id.index];
    s.start = TweenValue<float>::Box(from);
    s.startResolved = true;
    return Handle(id);
}

Tween TweenService::Sequence() { return Handle(NewSequence()); }

Tween TweenService::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    // A call is a tweener without a value: the wait is its duration, not its delay, and
    // GotoTweener runs fn when the last loop ends.
    const TweenId id = NewTweener(TweenAccessors(std::in_place_index<kAccessCall>, std::move(fn)), {}, seconds);
    TweenerSlot& s = tweeners_[id.index];
    s.unscaled = unscaled;
    s.ease = Ease::Linear;
    s.startResolved = true;
    return Handle(id);
}

// ---------------------------------------------------------------------------------------
// The frame

void TweenService::Advance(float scaledDt, float unscaledDt, float realDt) {
    if (advancing_) {
        Log::Error("TweenService::Advance called from inside a tween callback; ignored");
        return;
    }
    advancing_ = true;
    {
        CallScope scope(*this);
        // Tweens created during this pass are appended past `count`: they start next frame.
        const std::size_t count = tracked_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TweenId id = tracked_[i];
            TweenSlotBase* c = Find(id);
            if (!c || c->nested || c->paused) continue;
            const double dt = c->whilePaused ? realDt : (c->unscaled ? unscaledDt : scaledDt);
            try {
                // A top-level tween whose linked object is gone dies quietly.
                if (c->link && !c->link->alive) {
                    KillQuiet(id);
                    continue;
                }
                c->position += std::max(dt, 0.0);
                // Most tweens of a race are delayed calls waiting out their time: the clock
                // above is all that moves for them.
                if (id.kind == TweenKind::Tweener && CallStillWaiting(static_cast<const TweenerSlot&>(*c))) continue;
                StepTopLevel(id, c);
            } catch (const std::exception& e) {
                Log::Error(e.what());
                KillQuiet(id);
            } catch (...) {
                Log::Error("A tween callback threw an unknown exception");
                KillQuiet(id);
            }
        }
        if (trackedStale_) CompactTracked();
    }
    advancing_ = false;
}

bool TweenService::StepTopLevel(TweenId id, TweenSlotBase* c) {
    const bool ok = id.kind == TweenKind::Tweener ? GotoTweener(id, c->position, false)
                                                  : GotoSequence(id, c->position, false);
    if (!ok || !Find(id)) return false;
    if (c->completeFired) {
        Finish(id);
        return false;
    }
    return true;
}

bool TweenService::CallStillWaiting(const TweenerSlot& s) {
    // What GotoTweener does for it, without the lookups: a delayed call shows nothing and
    // calls nothing before its end, and its position stays below its span, so needs no clamp.
    if (s.access.index() != kAccessCall || s.loops != 1 || s.onUpdate) return false;
    // The first frame past the delay must return false so that GotoTweener sets started and runs
    // onStart. A 3 s call without delay takes that path once, then waits here until t reaches 3.
    const double t = s.position - s.delay;
    return t < 0 || (s.started && t < s.duration);
}

double TweenService::OneLoop(TweenId id) const {
    const TweenSlotBase* c = Find(id);
    return c ? OneLoopOf(*c) : 0;
}

double TweenService::OneLoopOf(const TweenSlotBase& s) const {
    if (s.kind == TweenKind::Tweener) return static_cast<const TweenerSlot&>(s).duration;
    const auto& q = static_cast<const SequenceSlot&>(s);
    if (q.started) return q.duration;  // fixed once it runs
    // A child may get more loops or a delay after it was added: one placed at 1 s for 2 s and then
    // set to 3 loops needs 1 + 6 = 7 s, not the stored 3.
    double one = q.duration;
    for (const SequenceEntry& e : q.entries)
        if (e.child.kind != TweenKind::None)
            if (const TweenSlotBase* child = Find(e.child)) one = std::max(one, e.start + Span(*child));
    return one;
}

double TweenService::Span(const TweenSlotBase& s) const {
    // The delay is waited once, not before each loop: delay 1, loops of 2 s and 3 runs give 7. An
    // endless tween of zero length gets a finite span.
    const double one = OneLoopOf(s);
    if (s.loops < 0) return one > 0 ? kEndless : s.delay + one;
    return s.delay + one * s.loops;
}

float TweenService::Eased(const TweenSlotBase& s, float progress) const {
    if (s.useCurve && s.curve) return s.curve(progress);
    return ease::Evaluate(s.ease, progress, s.overshoot, s.period);
}

bool TweenService::CheckLinkChain(TweenId id) {
    for (TweenId cur = id;;) {
        const TweenSlotBase* s = Find(cur);
        if (!s) return false;
        if (s->link && !s->link->alive) {
            KillQuiet(cur);
            return false;
        }
        if (!s->nested) return true;
        cur = s->parent;
    }
}

bool TweenService::Call(TweenId id, std::function<void()> TweenSlotBase::*callback) {
    // Nothing to call: one look at the link, as a call that changed nothing would end with.
    if (const TweenSlotBase* s = Find(id); s && !(s->*callback)) return CheckLink(id);
    if (!CheckLink(id)) return false;
    const std::function<void()>& fn = Find(id)->*callback;
    if (fn) fn();  // the record stays in place even if fn kills it: release waits for the scope
    return CheckLink(id);
}

// ---------------------------------------------------------------------------------------
// Tweeners

void TweenService::StartTweener(TweenerSlot& s) {
    // Without a getter the stored start is kept. A relative end is made absolute just once: start
    // 10 and end 5 become end 15 and change 5.
    if (!s.startResolved) {
        TweenBox current{};
        if (ReadCurrent(s.access, current)) s.start = current;
        if (s.relative) s.end = Offset(s.access, s.start, s.end);
        s.startResolved = true;
    }
    // change is the step that Incremental loops add in ApplyValue, so both values must be final
    // first.
    s.change = tweenbox::Sub(s.end, s.start);
}

void TweenService::ResolveFrom(TweenId id, bool relative) {
    CallScope scope(*this);
    TweenerSlot* s = FindTweener(id);
    if (!s || s->started || s->startResolved) return;
    TweenBox current{};
    // The getter is user code and may have killed the tween, hence the second lookup.
    if (!ReadCurrent(s->access, current) || !FindTweener(id)) return;
    // With a current value of 10 and an end of 4 it runs from 4 to 10, or from 14 to 10 when
    // relative.
    const TweenBox from = relative || s->relative ? Offset(s->access, current, s->end) : s->end;
    s->start = from;
    s->end = current;
    s->startResolved = true;
    WriteValue(s->access, from);  // the target jumps to the start value at once
}

void TweenService::ApplyValue(TweenerSlot& s, int loop, float eased) {
    const std::size_t kind = s.access.index();
    if (kind == 0 || kind == kAccessCall) return;
    TweenBox a = s.start, b = s.end;
    // From 0 to 10, loop 2 has a shift of 20 and blends from 20 to 30. Rotations get no shift and
    // replay the same turn.
    if (s.loopType == LoopType::Incremental && loop > 0 && kind != kAccessRotation) {
        const TweenBox shift = tweenbox::Scale(s.change, static_cast<float>(loop));
        a = tweenbox::Add(a, shift);
        b = tweenbox::Add(b, shift);
    }
    WriteValue(s.access, kind == kAccessRotation ? tweenbox::BlendRotation(a, b, eased) : tweenbox::Blend(a, b, eased));
}

// Places the tween at an absolute position, delay included, and fires what that reaches. False
// means it is dead and the caller must stop; true also covers a tween still in its delay.
bool TweenService::GotoTweener(TweenId id, double position, bool backward) {
    TweenerSlot* s = FindTweener(id);
    if (!s || !CheckLink(id)) return false;
    position = std::clamp(position, 0.0, Span(*s));
    s->position = position;
    double t = position - s->delay;
    if (t < 0) {
        if (!(backward && s->started)) return true;  // still waiting out the delay
        t = 0;                                        // a yoyo parent rewinds it to its start
    }
    if (!s->started) {
        StartTweener(*s);
        // Set before onStart runs, so a Complete() from inside that callback does not start the
        // tween a second time.
        s->started = true;
        if (!CheckLink(id) || !Call(id, &TweenSlotBase::onStart)) return false;
    }

    const double one = s->duration;
    // An endless tween of zero length would never be done, so it counts as one run.
    const int loops = s->loops < 0 && one <= 0 ? 1 : s->loops;
    // A delayed call on its way shows nothing and calls nothing until its end: the common
    // tween of a race (food that comes back), so it skips the easing and the callbacks.
    if (s->access.index() == kAccessCall && loops == 1 && t < one && !backward && !s->onUpdate) return true;
    const bool done = loops >= 0 && t >= one * loops;
    int loop;
    double within;
    LoopAt(t, one, loops, done, loop, within);
    float progress = one > 0 ? static_cast<float>(within / one) : 1.f;
    // Odd yoyo loops are mirrored before easing: a quarter of the way gives 0.75. Two yoyo loops
    // end at loop 1 with progress 0, back at the start value.
    if (s->loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.f - progress;
    const float eased = Eased(*s, progress);
    if (!CheckLink(id)) return false;
    ApplyValue(*s, loop, eased);
    if (!CheckLink(id) || !Call(id, &TweenSlotBase::onUpdate)) return false;

    // With 1 s loops, t = 2.5 is halfway through loop 2, so 2 are complete; t = 2 is loop 1 at its
    // full length, also 2.
    const int completed = done ? loops : loop + (within >= one ? 1 : 0);
    if (!backward && completed > s->completedLoops) {
        s->completedLoops = completed;
        if (!Call(id, &TweenSlotBase::onStepComplete)) return false;
    }
    if (done && !s->completeFired) {
        // Set before the callbacks, so a Complete() from inside them does not fire them again.
        // StepTopLevel reads it to finish the tween, MovePlayhead to skip a completed child.
        s->completeFired = true;
        if (s->access.index() == kAccessCall) {
            const auto& fn = std::get<kAccessCall>(s->access);
            if (fn) fn();
            if (!CheckLink(id)) return false;
        }
        if (!Call(id, &TweenSlotBase::onComplete)) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Sequences

double TweenService::PlayheadAt(const SequenceSlot& q, int pass, double time) const {
    // Maps time within a pass to a place on the children's timeline. With a length of 4, time 1 of
    // a backward pass gives u = 0.75, so 3 when linear. Other eases take the mirrored u, so the
    // way back retraces the way out.
    const double one = q.duration;
    if (one <= 0) return 0;
    double u = time / one;
    if (!IsForwardPass(q, pass)) u = 1.0 - u;
    if (!q.useCurve && q.ease == Ease::Linear) return IsForwardPass(q, pass) ? time : one - time;
    return static_cast<double>(Eased(q, static_cast<float>(u))) * one;
}

bool TweenService::GotoSequence(TweenId id, double position, bool backward) {
    SequenceSlot* q = FindSequence(id);
    if (!q || !CheckLink(id)) return false;
    position = std::clamp(position, 0.0, Span(*q));
    q->position = position;
    double t = position - q->delay;
    if (t < 0) {
        if (!(backward && q->started)) return true;
        t = 0;
    }
    if (!q->started) {
        // Must come before started is set, since OneLoopOf returns the stored duration from then
        // on.
        q->duration = OneLoopOf(*q);  // children may have changed since they were added
        // Without this, an endless sequence of zero length would never be done.
        if (q->loops < 0 && q->duration <= 0) q->loops = 1;
        q->started = true;
        if (!Call(id, &TweenSlotBase::onStart)) return false;
    }

    const double one = q->duration;
    const int loops = q->loops;
    const bool done = loops >= 0 && t >= one * loops;
    int loop;
    double within;
    LoopAt(t, one, loops, done, loop, within);

    if (!backward) {
        // Finish the loops the playhead has left, so every step and callback runs in order.
        while (q->pass < loop) {
            // Say a loop is 2 s and t goes from 1.5 to 5: pass 0 runs 1.5 to 2, pass 1 runs 0 to
            // 2, and the call after the loops runs pass 2 from 0 to 1.
            if (!RunPass(id, q->pass, q->passTime, one)) return false;
            if (q->completedLoops < q->pass + 1) {
                q->completedLoops = q->pass + 1;
                if (!Call(id, &TweenSlotBase::onStepComplete)) return false;
            }
            ++q->pass;
            q->passTime = 0;
            // A backward pass needs the children as the forward pass left them, so only a forward
            // pass resets.
            if (IsForwardPass(*q, q->pass)) ResetForPass(id);
        }
    } else {
        // A yoyo parent is rewinding this sequence: each later pass is taken back to its start,
        // and the one before it is entered from its end.
        while (q->pass > loop) {
            if (!RunPass(id, q->pass, q->passTime, 0)) return false;
            --q->pass;
            q->passTime = one;
        }
    }
    if (!RunPass(id, loop, q->passTime, within)) return false;
    q->passTime = within;
    if (!Call(id, &TweenSlotBase::onUpdate)) return false;

    if (!backward && within >= one && q->completedLoops < loop + 1) {
        q->completedLoops = loop + 1;
        if (!Call(id, &TweenSlotBase::onStepComplete)) return false;
    }
    if (done && !q->completeFired) {
        q->completeFired = true;
        if (!Call(id, &TweenSlotBase::onComplete)) return false;
    }
    return true;
}

bool TweenService::RunPass(TweenId id, int pass, double fromTime, double toTime) {
    const SequenceSlot* q = FindSequence(id);
    if (!q) return false;
    return MovePlayhead(id, PlayheadAt(*q, pass, fromTime), PlayheadAt(*q, pass, toTime));
}

bool TweenService::MovePlayhead(TweenId id, double from, double to) {
    SequenceSlot* q = FindSequence(id);
    if (!q) return false;
    // The entries are fixed once the sequence runs, and its record stays in place until the
    // outermost call returns, so indexing is safe even when a step kills the sequence.
    const std::size_t n = q->entries.size();
    // from only gives the direction. Equal times count as forward, so entries at 0 are reached
    // even when the first step has no length.
    if (to >= from) {
        for (std::size_t i = 0; i < n; ++i) {
            SequenceEntry& e = q->entries[i];
            if (e.start > to) break;  // ordered by start: nothing later is reached yet
            if (e.child.kind == TweenKind::None) {
                if (e.fired) continue;
                // Set before the call, since a Complete() from inside the callback walks these
                // entries again.
                e.fired = true;
                if (e.callback) e.callback();
            } else {
                const TweenSlotBase* c = Find(e.child);
                if (!c || c->completeFired) continue;
                // A child at 2 s gets position 1.5 when the playhead is at 3.5, its own delay
                // included. The result is ignored because a dead child does not end the sequence.
                if (e.child.kind == TweenKind::Tweener)
                    GotoTweener(e.child, to - e.start, false);
                else
                    GotoSequence(e.child, to - e.start, false);
            }
            if (!CheckLink(id)) return false;
        }
    } else {
        // Only a yoyo pass plays backward; callbacks fire on the way out only.
        for (std::size_t i = n; i-- > 0;) {
            // Reverse order lets the earliest child write last, so a target shared by several
            // children ends at the earliest one's value.
            SequenceEntry& e = q->entries[i];
            if (e.child.kind == TweenKind::None) continue;
            const TweenSlotBase* c = Find(e.child);
            // Children not started or already rewound have nothing to undo, and one that ends at
            // or before the playhead keeps its end value. With start 1 and span 2, a playhead at
            // 3.5 skips the child, 2 gives local 1 and 0.5 gives local 0.
            if (!c || !c->started || c->position <= 0 || to >= e.start + Span(*c)) continue;
            const double local = std::max(to - e.start, 0.0);
            if (e.child.kind == TweenKind::Tweener)
                GotoTweener(e.child, local, true);
            else
                GotoSequence(e.child, local, true);
            if (!CheckLink(id)) return false;
        }
    }
    return true;
}

void TweenService::ResetForPass(TweenId id) {
    SequenceSlot* q = FindSequence(id);
    if (!q) return;
    // started and the start values are kept, so a child replays between the same values without
    // reading its getter or running onStart again. No setter is called here; the next move writes
    // the values.
    for (SequenceEntry& e : q->entries) {
        e.fired = false;
        TweenSlotBase* c = Find(e.child);
        if (!c) continue;
        c->completeFired = false;
        c->completedLoops = 0;
        c->position = 0;
        if (e.child.kind == TweenKind::Sequence) {
            auto* child = static_cast<SequenceSlot*>(c);
            child->pass = 0;
            child->passTime = 0;
            ResetForPass(e.child);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Ending

void TweenService::MarkDead(TweenId id) {
    TweenSlotBase* c = Find(id);
    if (!c) return;
    c->alive = false;
    ++c->generation;  // every handle and reference to it now reads as empty
    trackedStale_ = true;
    pending_.push_back(id);
    if (id.kind == TweenKind::Sequence)
        for (const SequenceEntry& e : static_cast<SequenceSlot*>(c)->entries)
            if (e.child.kind != TweenKind::None) MarkDead(e.child);
}

void TweenService::KillQuiet(TweenId id) { MarkDead(id); }

void TweenService::Finish(TweenId id) {
    TweenSlotBase* c = Find(id);
    if (!c) return;
    // Dead before onKill runs, so a Kill() in that callback finds nothing and cannot recurse; c
    // stays readable until the scope closes.
    MarkDead(id);
    if (c->onKill) c->onKill();
}

void TweenService::KillWithCallbacks(TweenId id, bool complete) {
    const TweenSlotBase* c = Find(id);
    if (!c) return;
    // complete is ignored for a nested tween, which is then just killed; its sequence skips the
    // entry and keeps its length.
    if (complete && !c->nested) {
        CompleteTween(id);
        return;
    }
    if (!CheckLink(id)) return;
    Finish(id);
}

void TweenService::KillFromHandle(TweenId id, bool complete) {
    CallScope scope(*this);
    KillWithCallbacks(id, complete);
}

void TweenService::CompleteFromHandle(TweenId id) {
    CallScope scope(*this);
    CompleteTween(id);
}

void TweenService::CompleteTween(TweenId id) {
    TweenSlotBase* c = Find(id);
    if (!c || c->nested || !CheckLink(id)) return;
    // After 2 finished loops this sets 3, which makes Span finite and places the end at the end of
    // the third loop.
    if (c->loops < 0) c->loops = c->completedLoops + 1;  // endless: end with the current loop
    try {
        const bool ok = id.kind == TweenKind::Tweener ? GotoTweener(id, Span(*c), false)
                                                      : GotoSequence(id, Span(*c), false);
        if (ok) Finish(id);
    } catch (...) {
        // Outside Advance nothing else would kill it after a throw, so it is marked dead before
        // the exception goes on to the caller.
        KillQuiet(id);
        throw;
    }
}

void TweenService::ReleasePending() {
    // Resetting a record destroys its callbacks, whose captures may kill further tweens;
    // those land on the same list and are released by this loop too.
    while (!pending_.empty()) {
        const TweenId id = pending_.back();
        pending_.pop_back();
        if (id.kind == TweenKind::Tweener) {
            TweenerSlot& s = tweeners_[id.index];
            if (!s.inUse || s.alive) continue;
            s.Reset();
            s.inUse = false;
            // Offered again only when Reset is over, so a tween made by one of those destructors
            // cannot take a record that is still being cleared.
            freeTweeners_.push_back(id.index);
        } else {
            SequenceSlot& q = sequences_[id.index];
            if (!q.inUse || q.alive) continue;
            q.Reset();
            q.inUse = false;
            freeSequences_.push_back(id.index);
        }
    }
}

void TweenService::CompactTracked() {
    std::size_t out = 0;
    for (const TweenId& id : tracked_) {
        const TweenSlotBase* c = Find(id);
        if (c && !c->nested) tracked_[out++] = id;
    }
    tracked_.resize(out);
    trackedStale_ = false;
}

int TweenService::KillAll(bool complete) {
    CallScope scope(*this);
    int killed = 0;
    // Tweens that callbacks create during the loop lie past count and survive.
    const std::size_t count = tracked_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenId id = tracked_[i];
        const TweenSlotBase* c = Find(id);
        if (!c || c->nested) continue;
        ++killed;
        KillWithCallbacks(id, complete);
    }
    return killed;
}

int TweenService::Kill(const void* key, bool complete) {
    if (!key) return 0;  // tweens without an id are not a group
    CallScope scope(*this);
    int killed = 0;
    // Visits the records and not tracked_, which does not keep nested tweens, so a child with this
    // key can be killed on its own.
    auto visit = [&](TweenSlotBase& s, std::uint32_t index, TweenKind kind) {
        if (!s.alive || s.id != key) return;
        ++killed;
        KillWithCallbacks(TweenId{index, s.generation, kind}, complete);
    };
    for (std::size_t i = 0; i < tweeners_.size(); ++i)
        visit(tweeners_[i], static_cast<std::uint32_t>(i), TweenKind::Tweener);
    for (std::size_t i = 0; i < sequences_.size(); ++i)
        visit(sequences_[i], static_cast<std::uint32_t>(i), TweenKind::Sequence);
    return killed;
}

int TweenService::ActiveCount() const {
    int n = 0;
    for (const TweenId& id : tracked_)
        if (const TweenSlotBase* c = Find(id); c && !c->nested) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------
// Building sequences

bool TweenService::CanEdit(TweenId seq, const char* operation) {
    const SequenceSlot* q = FindSequence(seq);
    if (!q) return false;
    // MovePlayhead relies on the entries staying fixed after the start. Refusing a nested sequence
    // also rules out cycles, since a sequence containing this one could otherwise be added to it.
    if (q->started || q->nested) {
        Log::Error(std::string(operation) +
                   ": a sequence can be built only before it starts and while it is in no other sequence");
        return false;
    }
    return true;
}

void TweenService::AddToSequence(TweenId seq, const Tween& child, Place place, double at) {
    static const char* const names[] = {"Append", "Join", "Insert", "Prepend"};
    const char* operation = names[static_cast<int>(place)];
    if (!CanEdit(seq, operation)) return;
    if (!Owns(child)) {
        if (child.service_) Log::Error(std::string(operation) + ": the tween belongs to another tween service");
        return;
    }
    TweenSlotBase* c = Find(child.id_);
    if (!c) return;  // an empty handle adds nothing
    if (child.id_ == seq || c->nested || c->started || c->position > 0) {
        Log::Error(std::string(operation) +
                   ": a tween can go into a sequence only before it starts, and into one sequence only");
        return;
    }
    if (c->loops < 0) {
        c->loops = 1;
        Log::Warning(std::string(operation) + ": a tween with endless loops runs once inside a sequence");
    }
    const double span = Span(*c);
    SequenceSlot& q = *FindSequence(seq);
    double start = 0;
    auto where = q.entries.begin();
    switch (place) {
        case Place::Append: start = q.lastStart = q.duration; break;
        case Place::Join: start = q.lastStart; break;
        case Place::Insert: start = q.lastStart = std::max(at, 0.0); break;
        case Place::Prepend:
            for (SequenceEntry& e : q.entries) e.start += span;
            q.duration += span;
            q.lastStart = 0;
            break;
    }
    if (place != Place::Prepend)
        where = std::upper_bound(q.entries.begin(), q.entries.end(), start,
                                 [](double s, const SequenceEntry& e) { return s < e.start; });
    SequenceEntry entry;
    entry.start = start;
    entry.child = child.id_;
    q.entries.insert(where, std::move(entry));
    q.duration = std::max(q.duration, start + span);
    c->nested = true;
    c->parent = seq;
    trackedStale_ = true;
}

void TweenService::AddCallback(TweenId seq, std::function<void()> fn, Place place, double at) {
    if (!CanEdit(seq, place == Place::Insert ? "InsertCallback" : place == Place::Prepend ? "PrependCallback"
                                                                                          : "AppendCallback"))
        return;
    SequenceSlot& q = *FindSequence(seq);
    double start = 0;
    auto where = q.entries.begin();
    if (place == Place::Append) start = q.lastStart = q.duration;
    if (place == Place::Insert) start = std::max(at, 0.0);
    // A callback takes no time, so Prepend shifts nothing and just goes in front of the entries at
    // 0.
    if (place != Place::Prepend)
        where = std::upper_bound(q.entries.begin(), q.entries.end(), start,
                                 [](double s, const SequenceEntry& e) { return s < e.start; });
    SequenceEntry entry;
    entry.start = start;
    entry.callback = std::move(fn);
    q.entries.insert(where, std::move(entry));
    // Inserting at 5 s into a 3 s sequence stretches it to 5; otherwise the playhead would stop
    // short of the callback.
    q.duration = std::max(q.duration, start);
}

void TweenService::AddInterval(TweenId seq, double seconds, bool prepend) {
    if (!CanEdit(seq, prepend ? "PrependInterval" : "AppendInterval")) return;
    SequenceSlot& q = *FindSequence(seq);
    seconds = std::max(seconds, 0.0);
    if (prepend) {
        for (SequenceEntry& e : q.entries) e.start += seconds;
    } else {
        // An interval adds length but no entry. After 2 s, AppendInterval(1) sets lastStart to 2
        // and the length to 3, so a Join starts with the interval and an Append after it.
        q.lastStart = q.duration;
    }
    q.duration += seconds;
}

}  // namespace engine
