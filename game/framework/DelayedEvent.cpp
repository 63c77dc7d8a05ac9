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

void DelayedEvent::Invoke() {
    if (delay.y > 0 || useFloatVariable) {
        const float seconds = GetDelay();
        // The call holds its own copy of the reaction: the record may be gone when it fires.
        currentTween_ = engine::World::Current().Tweens().DelayedCall(
            seconds, [reaction = callbackEvent] { reaction.Invoke(); }, ignoreTimeScale);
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
    currentTween_.Kill();
    currentTween_ = {};
}

}  // namespace game
