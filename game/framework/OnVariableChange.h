#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "game/framework/DelayedEvent.h"

namespace game {

class RegisterableAsset;

// Runs a wired reaction at every change notification of an observable asset, from its first
// frame update until it is destroyed (a disabled watcher keeps reacting).
class OnVariableChange : public engine::Component {
public:
    RegisterableAsset* variable = nullptr;  // any observable value or list
    std::optional<DelayedEvent> callback;   // skipped when absent

    void Start() override;
    void OnDestroy() override;

private:
    void Invoke();

    RegisterableAsset* subscribed_ = nullptr;  // what Start subscribed to, for OnDestroy
};

}  // namespace game
