#include "game/framework/AppEventsActivation.h"

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"

namespace game {

void AppEventsActivation::Awake() {
    // Only a root object can be kept across scene loads.
    GetTransform().SetParent(nullptr);
    GetWorld().DontDestroyOnLoad(Owner());
    isInitializing_ = false;
    ActivateOrInit();
}

void AppEventsActivation::OnApplicationPause(bool paused) {
    if (!paused) ActivateOrInit();
}

void AppEventsActivation::ActivateOrInit() {
    engine::IAppEvents& appEvents = engine::Services::AppEvents();
    if (appEvents.IsInitialized()) {
        appEvents.ActivateApp();
        onActivated.Invoke();
        return;
    }
    if (isInitializing_) return;
    isInitializing_ = true;
    // The service may finish long after this object is gone: the activation is still the
    // app's, but the reaction and the flag belong to a live component only.
    engine::Ref<AppEventsActivation> self(this);
    appEvents.Init([self] {
        engine::Services::AppEvents().ActivateApp();
        if (AppEventsActivation* a = self.Get()) {
            a->onActivated.Invoke();
            a->isInitializing_ = false;
        }
    });
}

}  // namespace game
