/*
 * Takes copies from a pool and puts them into the scene, first as an initial row and then on a
 * timer. Begin, InstantiateOne and SpawnRoutine all lead to Instantiate, which settles the kind,
 * takes a copy, places it, tells the listeners and activates it. Activation comes last because it
 * is what marks the copy as taken, and listeners can still adjust the copy before it goes live.
 * Stop and Restart act only on the chain held in currentRoutine.
 */
#include "game/spawning/PoolSpawner.h"

#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ScenePath.h"
#include "game/spawning/DistributionPool.h"
#include "game/spawning/ObjectPoolController.h"
#include "game/util/TransformExtensions.h"

namespace game {

void PoolSpawner::Start() {
    if (beginOnStart) Begin();
}

DistributionPool* PoolSpawner::CurrentDistribution() {
    return TransformExtensions::CachedComponent(GetTransform(), currentDistribution);
}

void PoolSpawner::Begin() {
    InstantiateInitialOnes();
    if (spawnPeriodically)
        currentRoutine = StartRoutine(SpawnRoutine(true));
    else
        currentRoutine = {};
}

void PoolSpawner::InstantiateOne(ObjectPoolTypeVariable* typeVariable) {
    Instantiate(surfacesContainer.Get(), typeVariable, 0);
}

void PoolSpawner::Restart(bool afterDelay) {
    StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(SpawnRoutine(afterDelay));
}

void PoolSpawner::Stop() {
    StopRoutine(currentRoutine);
    currentRoutine = {};
}

void PoolSpawner::InvokeOnSpawn(engine::SceneObject& spawnedObject) { OnSpawn.Invoke(spawnedObject); }

void PoolSpawner::InstantiateInitialOnes() {
    // Three copies with a distance of 10 get z offsets 0, 10 and 20; the first stays at the chosen
    // position.
    for (int i = 0; i < nbSpawnedInitial; ++i)
        Instantiate(initialSurfacesContainer.Get(), nullptr, static_cast<float>(i * zDistanceBetweenInitials));
}

void PoolSpawner::Instantiate(engine::SceneObject* surfaces, ObjectPoolTypeVariable* typeVariable, float zOffset) {
    // The distribution is needed only when no kind is given, so a spawner used solely with named
    // kinds can do without one.
    if (!typeVariable) {
        DistributionPool* distribution = CurrentDistribution();
        if (!distribution) throw engine::Error("No pool distribution found on " + ScenePath(Owner()));
        typeVariable = distribution->Draw();
    }
    if (!objectPoolController) throw engine::Error("No object pool found on " + ScenePath(Owner()));
    engine::SceneObject* copy = objectPoolController->GetPooledObject(typeVariable);
    if (!copy) return;  // the kind's container is gone with its scene
    // If finding a position throws, the copy is still inactive and therefore still free in the
    // pool.
    engine::Vec3 position = randomPositionInsideSurface ? GetRandomPosition(surfaces) : GetTransform().Position();
    position += engine::Vec3(0, 0, zOffset);
    copy->GetTransform().SetPosition(position);
    InvokeOnSpawn(*copy);
    copy->SetActive(true);
}

engine::Vec3 PoolSpawner::GetRandomPosition(engine::SceneObject* surfaces) const {
    if (!surfaces) throw engine::Error("No surfaces container found on " + ScenePath(Owner()));
    const engine::Transform& container = surfaces->GetTransform();
    if (container.ChildCount() == 0) throw engine::Error("No surface found under " + ScenePath(*surfaces));
    const engine::Transform& child = *container.GetChild(engine::Random::Range(0, container.ChildCount()));
    const auto* renderer = child.Owner().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) throw engine::Error("No mesh found on " + ScenePath(child.Owner()));
    const engine::Vec3 size = renderer->mesh->bounds.Size();
    const engine::Vec3 scale = child.LocalScale();
    // With a local scale of 2, a mesh 3 wide and a centre at x = 10, hx is 3 and x is drawn
    // between 7 and 13.
    const float hx = scale.x * size.x * 0.5f;
    const float hy = scale.y * size.y * 0.5f;
    const engine::Vec3 p = child.Position();
    const float x = engine::Random::Range(p.x - hx, p.x + hx);
    const float y = engine::Random::Range(p.y - hy, p.y + hy);
    return {x, y, p.z};
}

// The first copy comes after the start delay plus one full period. With an average of 2 and a
// variation of 0.5, each wait is between 1.5 and 2.5 seconds.
engine::Routine PoolSpawner::SpawnRoutine(bool withStartDelay) {
    if (withStartDelay) co_await engine::WaitForSeconds(delayBeforeStart);
    for (;;) {
        // Drawn as each period begins; a wait of zero or less ends at the next frame.
        co_await engine::WaitForSeconds(averageTime + engine::Random::Range(-variationTime, variationTime));
        // The container is read again for each copy, so a changed surfacesContainer applies from
        // the next spawn.
        Instantiate(surfacesContainer.Get(), nullptr, 0);
    }
}

}  // namespace game
