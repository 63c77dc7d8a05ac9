#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// The inspector-bound event with one scene-object argument (may be empty or destroyed by
// the time a delayed action runs, hence a Ref).
using SceneObjectEvent = engine::Event<engine::Ref<engine::SceneObject>>;

}  // namespace game
