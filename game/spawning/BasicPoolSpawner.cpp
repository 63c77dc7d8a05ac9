/*
 * Takes copies from the current pool and places them in the scene. The parameterless spawn methods
 * all forward to SpawnAt with this object's transform, differing in whether the copy stays a child
 * and whether it is returned. Start looks up the distribution that SpawnAt draws from, and SpawnAt
 * throws without one.
 */
#include "game/spawning/BasicPoolSpawner.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/framework/ScenePath.h"
#include "game/spawning/DistributionPool.h"
#include "game/spawning/ObjectPoolController.h"

namespace game {

void BasicPoolSpawner::Start() { distributionPool = Owner().GetComponent<DistributionPool>(); }

void BasicPoolSpawner::Spawn() { SpawnAt(GetTransform(), true); }
void BasicPoolSpawner::SpawnButNotParent() { SpawnAt(GetTransform(), false); }
engine::SceneObject* BasicPoolSpawner::SpawnRes() { return SpawnAt(GetTransform(), true); }
engine::SceneObject* BasicPoolSpawner::SpawnButNotParentRes() { return SpawnAt(GetTransform(), false); }

engine::SceneObject* BasicPoolSpawner::SpawnAt(engine::Transform& t, bool keepParent) {
    ObjectPoolController* pool = currentPool ? currentPool->Value().Get() : nullptr;
    if (!pool) throw engine::Error("No object pool found for " + ScenePath(Owner()));
    if (!distributionPool) throw engine::Error("No pool distribution found on " + ScenePath(Owner()));
    engine::SceneObject* copy = pool->GetPooledObject(distributionPool->Draw());
    if (!copy) return nullptr;
    engine::Transform& placed = copy->GetTransform();
    // Read before the parenting below, which keeps the world placement and can therefore change
    // the copy's local scale.
    const engine::Vec3 scale =
        copy->GetComponent<engine::RectTransform>() ? placed.LocalScale() : GetTransform().LocalScale();
    placed.SetParent(&t, true);
    placed.SetLocalPosition(engine::Vec3(0));
    placed.SetLocalScale(scale);
    placed.SetLocalRotation(engine::math::Identity());
    // Detaching last lets the local values set above become the copy's world placement.
    if (!keepParent) placed.SetParent(nullptr, true);
    copy->SetActive(true);
    return copy;
}

}  // namespace game
