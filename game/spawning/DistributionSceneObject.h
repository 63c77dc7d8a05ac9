#pragma once
#include "game/spawning/Distribution.h"
#include "game/spawning/DistributionItemSceneObject.h"

namespace game {

// Draws which template a spawner copies.
class DistributionSceneObject : public Distribution<engine::Ref<engine::SceneObject>, DistributionItemSceneObject> {};

}  // namespace game
