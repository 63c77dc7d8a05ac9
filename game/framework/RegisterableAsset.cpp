/*
 * Passes keyed subscriptions and change notifications on to one callback list.
 */
#include "game/framework/RegisterableAsset.h"

namespace game {

void RegisterableAsset::AddOnChangeCallback(const void* key, std::function<void()> callback,
                                            const engine::Object* owner) {
    OnChange.Add(key, std::move(callback), owner);
}

void RegisterableAsset::RemoveOnChangeCallback(const void* key) { OnChange.Remove(key); }

// Runs at each enabling, so an OnInit that sets a value can notify callbacks already in the list.
void RegisterableAsset::OnEnable() { OnInit(); }

void RegisterableAsset::TriggerChange() { OnChange.Invoke(); }

}  // namespace game
