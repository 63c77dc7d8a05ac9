/*
 * Ties a listener to the spawner on its own object: Start subscribes and OnDestroy unsubscribes. A
 * subclass that overrides either must call this version too.
 */
#include "game/spawning/PoolSpawnerListener.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "game/framework/ScenePath.h"
#include "game/spawning/PoolSpawner.h"

namespace game {

void PoolSpawnerListener::Start() {
    poolSpawner = Owner().GetComponent<PoolSpawner>();
    if (!poolSpawner) throw engine::Error("No pool spawner found on " + ScenePath(Owner()));
    poolSpawner->OnSpawn.Add(this, &PoolSpawnerListener::OnSpawn);
}

void PoolSpawnerListener::OnDestroy() {
    // The reference is empty if Start never ran or found no spawner.
    if (poolSpawner) poolSpawner->OnSpawn.Remove(this, &PoolSpawnerListener::OnSpawn);
}

}  // namespace game
