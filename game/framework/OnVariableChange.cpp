/*
 * Forwards an asset's change notifications to an optional reaction, from Start until OnDestroy.
 */
#include "game/framework/OnVariableChange.h"

#include "game/framework/RegisterableAsset.h"

namespace game {

void OnVariableChange::Start() {
    // Without an asset the component stays idle: subscribed_ remains null and OnDestroy has
    // nothing to remove.
    if (!variable) return;
    variable->AddOnChangeCallback(this, &OnVariableChange::Invoke);
    subscribed_ = variable;
}

void OnVariableChange::OnDestroy() {
    if (subscribed_) subscribed_->RemoveOnChangeCallback(this, &OnVariableChange::Invoke);
    subscribed_ = nullptr;
}

void OnVariableChange::Invoke() {
    if (callback) callback->Invoke();
}

}  // namespace game
