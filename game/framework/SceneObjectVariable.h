#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

// An observable reference to a scene object (may be empty): the player's object and the like.
// An empty reference never equals another, so assigning empty over empty notifies.
class SceneObjectVariable : public SimpleRegisterableAsset<engine::Ref<engine::SceneObject>> {};

}  // namespace game
