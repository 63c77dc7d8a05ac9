#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/RegisterableListVariable.h"

namespace game {

// Scene objects by identity: the level templates, the checkpoints of the current level.
class SceneObjectListVariable : public RegisterableListVariable<engine::Ref<engine::SceneObject>> {};

}  // namespace game
