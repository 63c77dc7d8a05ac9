/*
 * Runs the wired reaction when called, and lets code add callbacks to it.
 */
#include "game/framework/BasicGameEventListener.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ScenePath.h"

namespace game {

void BasicGameEventListener::Invoke() {
    if (!callbacks) throw engine::Error("No callbacks found on " + ScenePath(Owner()));
    callbacks->Invoke();
}

void BasicGameEventListener::AddCallback(std::function<void()> callback) { AddCallback(std::move(callback), {0, 0}); }

void BasicGameEventListener::AddCallback(std::function<void()> callback, engine::Vec2 delay) {
    // After a first call with {1, 2}, a second with {0, 0} leaves the record at {1, 2}.
    if (!callbacks) callbacks.emplace(engine::Event<>{}, delay);
    callbacks->callbackEvent.AddListener(this, std::move(callback));
}

}  // namespace game
