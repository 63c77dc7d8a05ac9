/*
 * Runs a stored list of bound calls in order, and creates the list when the first callback is
 * added.
 */
#include "game/framework/BetterEvent.h"

namespace game {

void BetterEvent::Invoke() {
    if (!Events) return;
    for (std::size_t i = 0; i < Events->size(); ++i) {
        const Entry& e = (*Events)[i];
        if (!e.Delegate || !e.ParameterValues) continue;
        if (e.targetLife && !e.targetLife->alive) continue;
        e.Delegate(*e.ParameterValues);
    }
}

void BetterEvent::AddCallback(std::function<void()> callback) {
    if (!Events) Events.emplace();
    Entry e;
    if (callback) e.Delegate = [fn = std::move(callback)](const std::vector<std::any>&) { fn(); };
    // Invoke skips entries whose values are unset, so a call without arguments still needs an
    // empty vector.
    e.ParameterValues.emplace();
    Events->push_back(std::move(e));
}

}  // namespace game
