#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// Tells code subscribers about four moments of its scene object's life, handing them the
// object.
class SceneObjectCallbacks : public engine::Component {
public:
    engine::CallbackList<engine::SceneObject&> onStart;    // before the first frame update
    engine::CallbackList<engine::SceneObject&> onEnable;   // at every enabling
    engine::CallbackList<engine::SceneObject&> onDisable;  // at every disabling
    engine::CallbackList<engine::SceneObject&> onDestroy;  // when destroyed

    void Start() override { onStart.Invoke(Owner()); }
    void OnEnable() override { onEnable.Invoke(Owner()); }
    void OnDisable() override { onDisable.Invoke(Owner()); }
    void OnDestroy() override { onDestroy.Invoke(Owner()); }
};

}  // namespace game
