/*
 * Runs a reaction at once or schedules it on the tween service, and keeps scheduled calls valid
 * while the record is copied, moved or destroyed. Those calls share a Pending block that points at
 * callbackEvent inside the record. Whatever replaces or ends the record must therefore repoint
 * that block or leave a copy of the reaction in it.
 */
#include "game/framework/DelayedEvent.h"

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "game/framework/FloatVariable.h"

namespace game {

DelayedEvent::DelayedEvent(engine::Event<> callback, float delay) : DelayedEvent(std::move(callback), {delay, delay}) {}

DelayedEvent::DelayedEvent(engine::Event<> callback, engine::Vec2 delay)
    : callbackEvent(std::move(callback)), delay(delay) {}

DelayedEvent::DelayedEvent(const DelayedEvent& other) { CopySettings(other); }

DelayedEvent& DelayedEvent::operator=(const DelayedEvent& other) {
    if (this == &other) return *this;
    // Must come before CopySettings overwrites callbackEvent, so that calls already scheduled keep
    // the old reaction.
    LeavePendingCalls();
    currentTween_ = {};
    CopySettings(other);
    return *this;
}

DelayedEvent::DelayedEvent(DelayedEvent&& other) noexcept
    : callbackEvent(std::move(other.callbackEvent)),
      useFloatVariable(other.useFloatVariable),
      delayVariable(other.delayVariable),
      delay(other.delay),
      ignoreTimeScale(other.ignoreTimeScale),
      currentTween_(std::move(other.currentTween_)),
      pending_(std::move(other.pending_)) {
    // The block still points into `other`, which may be gone before the call fires.
    if (pending_) pending_->record = &callbackEvent;
}

DelayedEvent& DelayedEvent::operator=(DelayedEvent&& other) noexcept {
    if (this == &other) return *this;
    LeavePendingCalls();
    callbackEvent = std::move(other.callbackEvent);
    useFloatVariable = other.useFloatVariable;
    delayVariable = other.delayVariable;
    delay = other.delay;
    ignoreTimeScale = other.ignoreTimeScale;
    currentTween_ = std::move(other.currentTween_);
    pending_ = std::move(other.pending_);
    if (pending_) pending_->record = &callbackEvent;
    return *this;
}

DelayedEvent::~DelayedEvent() { LeavePendingCalls(); }

void DelayedEvent::CopySettings(const DelayedEvent& other) {
    callbackEvent = other.callbackEvent;
    useFloatVariable = other.useFloatVariable;
    delayVariable = other.delayVariable;
    delay = other.delay;
    ignoreTimeScale = other.ignoreTimeScale;
}

void DelayedEvent::LeavePendingCalls() {
    if (!pending_) return;
    // Fire turns to this copy once record is null; the scheduled calls' own shares keep the block
    // alive after the reset.
    pending_->leftBehind = callbackEvent;
    pending_->record = nullptr;
    pending_.reset();
}

void DelayedEvent::Invoke() {
    // A variable holding 0 still goes through the tween service; without one, the range's maximum
    // alone decides.
    if (delay.y > 0 || useFloatVariable) {
        const float seconds = GetDelay();
        // One block per record, shared by all its calls: a record invoked again and again
        // allocates it once.
        if (!pending_) pending_ = std::make_shared<Pending>(Pending{&callbackEvent, {}});
        currentTween_ = engine::World::Current().Tweens().DelayedCall(
            seconds, [pending = pending_] { pending->Fire(); }, ignoreTimeScale);
        return;
    }
    callbackEvent.Invoke();
}

float DelayedEvent::GetDelay() const {
    if (useFloatVariable) {
        if (!delayVariable) throw engine::Error("No delay variable found.");
        return delayVariable->Value();
    }
    return engine::Random::Range(delay.x, delay.y);
}

void DelayedEvent::Stop() {
    // pending_ stays, since earlier calls may still share it and the next delayed Invoke reuses
    // it.
    currentTween_.Kill();
    currentTween_ = {};
}

}  // namespace game
