/*
 * Draws a template from the sibling distribution, copies it and resets the copy's transform under
 * this object. The distribution is fetched through a cached reference at each Spawn, so no Start
 * step has to run first. A missing distribution or an empty draw throws before a copy is made.
 */
#include "game/spawning/BasicSpawner.h"

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "game/framework/ScenePath.h"
#include "game/spawning/DistributionSceneObject.h"
#include "game/util/TransformExtensions.h"

namespace game {

DistributionSceneObject* BasicSpawner::CurrentDistributionSceneObject() {
    return TransformExtensions::CachedComponent(GetTransform(), distributionSceneObject);
}

void BasicSpawner::Spawn() {
    DistributionSceneObject* distribution = CurrentDistributionSceneObject();
    if (!distribution) throw engine::Error("No template distribution found on " + ScenePath(Owner()));
    const engine::Ref<engine::SceneObject> original = distribution->Draw();
    if (!original) throw engine::Error("No template to spawn on " + ScenePath(Owner()));
    engine::SceneObject& copy = GetWorld().Instantiate(*original);
    copy.GetTransform().SetParent(&GetTransform(), true);
    TransformExtensions::Reset(copy.GetTransform(), true);
}

}  // namespace game
