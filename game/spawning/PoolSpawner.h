#pragma once
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace game {

class DistributionPool;
class ObjectPoolController;
class ObjectPoolTypeVariable;

// Takes copies from the object pool and places them: an initial row, then one copy every
// randomised period, at its own position or on random points of flat surfaces. The kinds
// come from the DistributionPool on the same object unless a caller names one.
class PoolSpawner : public engine::Component {
public:
    engine::Ref<ObjectPoolController> objectPoolController;      // the pool taken from
    int nbSpawnedInitial = 0;                                     // copies placed by Begin
    int zDistanceBetweenInitials = 0;                             // world z step between them
    engine::Ref<engine::SceneObject> initialSurfacesContainer;    // surfaces of the initial row
    bool randomPositionInsideSurface = false;                     // else at the spawner's position
    engine::Ref<engine::SceneObject> surfacesContainer;           // surfaces of the later copies
    bool beginOnStart = true;                                     // Begin before the first frame update
    bool spawnPeriodically = true;                                // Begin starts the periodic spawning
    float delayBeforeStart = 0;                                   // seconds, scaled
    float averageTime = 0;                                        // seconds, the mean period
    float variationTime = 0;                                      // seconds, half-width of the period's spread

private:
    engine::RoutineHandle currentRoutine;  // the chain now waiting, if any

public:
    // Told about each copy once it is placed and before it is activated.
    engine::CallbackList<engine::SceneObject&> OnSpawn;

    void Start() override;

    // The initial row, then the periodic spawning after the start delay (if spawnPeriodically).
    // Called while a chain runs, it starts a second one; Stop then ends only the newer.
    void Begin();
    // One copy on surfacesContainer; a null kind is drawn.
    void InstantiateOne(ObjectPoolTypeVariable* typeVariable);
    // Ends the waiting chain and starts a new one, through the start delay or straight into a
    // period. The initial row is not placed again.
    void Restart(bool afterDelay);
    void Stop();
    void InvokeOnSpawn(engine::SceneObject& spawnedObject);

private:
    DistributionPool* CurrentDistribution();
    void InstantiateInitialOnes();
    // Takes a copy of the kind (drawn when null), places it, tells OnSpawn, activates it.
    void Instantiate(engine::SceneObject* surfaces, ObjectPoolTypeVariable* typeVariable, float zOffset);
    // A random point of one of the container's direct children, each seen as an
    // axis-aligned rectangle of the world XY plane: its mesh's size times its local scale,
    // centred on its world position.
    engine::Vec3 GetRandomPosition(engine::SceneObject* surfaces) const;
    // One routine for the whole chain: the start delay (if asked), then period after period.
    engine::Routine SpawnRoutine(bool withStartDelay);

    engine::Ref<DistributionPool> currentDistribution;  // the sibling distribution, cached
};

}  // namespace game
