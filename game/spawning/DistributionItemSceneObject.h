#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/spawning/DistributionItem.h"

namespace game {

// An entry of a DistributionSceneObject: a template object (World::TemplateObject).
class DistributionItemSceneObject : public DistributionItem<engine::Ref<engine::SceneObject>> {};

}  // namespace game
