#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"

namespace engine {

// serviceLife_ is shared with the service, whose destructor clears alive, so service_ is not
// touched after that.
TweenService* Tween::Service() const { return serviceLife_ && serviceLife_->alive ? service_ : nullptr; }

// A lookup can itself kill: CheckLink marks the tween dead when its link, or that of a sequence
// around it, has died, so even IsActive() may change the service's state.
TweenSlotBase* Tween::Slot() const {
    TweenService* s = Service();
    // A tween whose linked object is gone reads as empty at once (and is killed quietly).
    return s && s->CheckLink(id_) ? s->Find(id_) : nullptr;
}

TweenerSlot* Tween::Tweener() const {
    TweenService* s = Service();
    return s ? s->FindTweener(id_) : nullptr;
}

// An empty handle gives null without a log; the error is only for a live tweener, which
// FindSequence then refuses because of its kind.
SequenceSlot* Tween::Sequence(const char* operation) const {
    TweenService* s = Service();
    if (!s) return nullptr;
    if (id_.kind == TweenKind::Tweener && s->Find(id_))
        Log::Error(std::string(operation) + " needs a sequence, not a tween");
    return s->FindSequence(id_);
}

bool Tween::IsActive() const { return Slot() != nullptr; }

// Only the outermost sequence's paused flag counts, as Advance steps top-level records and Pause()
// ignores nested ones.
bool Tween::IsPlaying() const {
    TweenService* s = Service();
    const TweenSlotBase* c = Slot();
    while (c && c->nested) c = s->Find(c->parent);  // a nested tween plays with its sequence
    return c && !c->paused;
}

bool Tween::IsSequence() const { return id_.kind == TweenKind::Sequence; }

bool Tween::IsNested() const {
    const TweenSlotBase* c = Slot();
    return c && c->nested;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenSlotBase* c = Slot();
    if (!c) return 0.f;
    // A non-null Slot() proves that the service is alive, so service_ can be used directly.
    const double one = service_->OneLoop(id_);
    double t = std::max(c->position - c->delay, 0.0);
    if (!includeLoops) {
        if (one <= 0) return 0.f;
        const bool done = c->loops >= 0 && t >= one * c->loops;
        if (done) return static_cast<float>(one);
        // With 2 s loops, t = 5 gives ceil(2.5) - 1 = 2 full loops and leaves 1 s; t = 4 takes off
        // one loop and leaves 2 s, not 0.
        if (t > 0) t -= (std::ceil(t / one) - 1) * one;  // a loop's end counts as in that loop
    }
    return static_cast<float>(t);
}

float Tween::Duration(bool includeLoops) const {
    const TweenSlotBase* c = Slot();
    if (!c) return 0.f;
    const double one = service_->OneLoop(id_);
    if (!includeLoops) return static_cast<float>(one);
    // An endless tween of zero length plays once, so it reports 0 rather than infinity.
    if (c->loops < 0) return one > 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(one);
    return static_cast<float>(one * c->loops);
}

float Tween::Delay() const {
    const TweenSlotBase* c = Slot();
    return c ? c->delay : 0.f;
}

int Tween::Loops() const {
    const TweenSlotBase* c = Slot();
    return c ? c->loops : 0;
}

int Tween::CompletedLoops() const {
    const TweenSlotBase* c = Slot();
    return c ? c->completedLoops : 0;
}

Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, ease::DefaultOvershoot(ease), ease::DefaultPeriod(ease));
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (TweenSlotBase* c = Slot()) {
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
        c->period = period;
        c->useCurve = false;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (TweenSlotBase* c = Slot()) {
        c->curve = std::move(curve);
        // An empty function clears useCurve, so the named ease applies again.
        c->useCurve = static_cast<bool>(c->curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // position includes the delay, so the delay is fixed as soon as position has moved, even while
    // it is still being waited out.
    if (TweenSlotBase* c = Slot(); c && !c->started && c->position <= 0) c->delay = std::max(seconds, 0.f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenSlotBase* c = Slot()) {
        if (loops == 0) loops = 1;
        if (loops < 0) loops = c->nested ? 1 : -1;  // a sequence needs an end
        c->loops = loops;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // startResolved is already set after From(), Float() and DelayedCall(), so the flag is left
    // alone there.
    if (TweenerSlot* s = Tweener(); s && !s->started && !s->startResolved) s->relative = relative;
    return *this;
}

Tween& Tween::From(bool relative) {
    // ResolveFrom also honours an earlier SetRelative(), which therefore has to come before From()
    // in a chain.
    if (TweenService* s = Service()) s->ResolveFrom(id_, relative);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenSlotBase* c = Slot()) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRunWhilePaused() {
    if (TweenSlotBase* c = Slot()) c->unscaled = c->whilePaused = true;
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    if (TweenSlotBase* c = Slot()) c->link = object.LifeToken();
    return *this;
}

Tween& Tween::SetId(const void* id) {
    if (TweenSlotBase* c = Slot()) c->id = id;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (TweenSlotBase* c = Slot()) c->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (TweenSlotBase* c = Slot()) c->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (TweenSlotBase* c = Slot()) c->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (TweenSlotBase* c = Slot()) c->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (TweenSlotBase* c = Slot()) c->onKill = std::move(fn);
    return *this;
}

Tween& Tween::Append(const Tween& tween) {
    // Sequence() has proved the service alive here; the trailing 0 is a time that only Insert
    // uses.
    if (Sequence("Append")) service_->AddToSequence(id_, tween, TweenService::Place::Append, 0);
    return *this;
}

Tween& Tween::Join(const Tween& tween) {
    if (Sequence("Join")) service_->AddToSequence(id_, tween, TweenService::Place::Join, 0);
    return *this;
}

Tween& Tween::Insert(float atSeconds, const Tween& tween) {
    if (Sequence("Insert")) service_->AddToSequence(id_, tween, TweenService::Place::Insert, atSeconds);
    return *this;
}

Tween& Tween::Prepend(const Tween& tween) {
    if (Sequence("Prepend")) service_->AddToSequence(id_, tween, TweenService::Place::Prepend, 0);
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (Sequence("AppendInterval")) service_->AddInterval(id_, seconds, false);
    return *this;
}

Tween& Tween::PrependInterval(float seconds) {
    if (Sequence("PrependInterval")) service_->AddInterval(id_, seconds, true);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    if (Sequence("AppendCallback")) service_->AddCallback(id_, std::move(fn), TweenService::Place::Append, 0);
    return *this;
}

Tween& Tween::PrependCallback(std::function<void()> fn) {
    if (Sequence("PrependCallback")) service_->AddCallback(id_, std::move(fn), TweenService::Place::Prepend, 0);
    return *this;
}

Tween& Tween::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (Sequence("InsertCallback"))
        service_->AddCallback(id_, std::move(fn), TweenService::Place::Insert, atSeconds);
    return *this;
}

void Tween::Kill(bool complete) {
    // When the link has died, Slot() has already killed the tween quietly, so no OnKill follows
    // from here.
    if (Slot()) service_->KillFromHandle(id_, complete);
}

void Tween::Complete() {
    if (Slot()) service_->CompleteFromHandle(id_);
}

void Tween::Pause() {
    // MovePlayhead drives nested tweens without looking at paused, so the flag would do nothing
    // there.
    if (TweenSlotBase* c = Slot(); c && !c->nested) c->paused = true;
}

void Tween::Play() {
    if (TweenSlotBase* c = Slot(); c && !c->nested) c->paused = false;
}

}  // namespace engine
