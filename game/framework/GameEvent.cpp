/*
 * Maintains an event's listeners by copy and swap: a change builds a new list from the live
 * entries, then replaces the shared pointer. A list already handed out is not edited. Liveness
 * tokens mark entries whose object is gone; these are not counted and fall out at the next change.
 */
#include "game/framework/GameEvent.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/framework/IGameEventListener.h"

namespace game {

void GameEvent::AddListener(IGameEventListener& listener) {
    if (HasListener(listener)) return;
    auto next = std::make_shared<EntryList>();
    if (listeners_) {
        next->reserve(listeners_->size() + 1);
        // Listeners destroyed without leaving (registered while disabled) are dropped here.
        for (const Entry& e : *listeners_)
            if (e.Alive()) next->push_back(e);
    }
    // A listener that is no engine object casts to null, gets no token and counts as alive until
    // removed.
    auto* object = dynamic_cast<const engine::Object*>(&listener);
    next->push_back(Entry{&listener, object ? object->LifeToken() : nullptr});
    listeners_ = std::move(next);
}

void GameEvent::RemoveListener(IGameEventListener& listener) {
    // Past this check listeners_ cannot be null, so the loop below needs no test of its own.
    if (!HasListener(listener)) return;
    auto next = std::make_shared<EntryList>();
    next->reserve(listeners_->size());
    for (const Entry& e : *listeners_)
        if (e.listener != &listener && e.Alive()) next->push_back(e);
    listeners_ = std::move(next);
}

std::size_t GameEvent::ListenerCount() const {
    std::size_t n = 0;
    if (listeners_)
        for (const Entry& e : *listeners_) n += e.Alive() ? 1 : 0;
    return n;
}

bool GameEvent::HasListener(const IGameEventListener& listener) const {
    if (!listeners_) return false;
    // The address alone is not enough: a new listener may occupy the memory of a destroyed one.
    for (const Entry& e : *listeners_)
        if (e.listener == &listener && e.Alive()) return true;
    return false;
}

void GameEvent::Log(const std::optional<std::string>& value) const {
    if (!logOnRaise) return;
    if (value)
        engine::Log::Info(logMessage() + "| value = " + *value);
    else
        engine::Log::Info(logMessage());
}

void GameEvent::InvalidListener() const {
    throw engine::Error("Invalid listener kind for game event '" + Name() + "'");
}

}  // namespace game
