#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class ObjectPoolControllerContainerVariable;
class ObjectPoolTypeVariable;

// The scene's pool of short-lived objects. At start-up it makes amountToPool inactive
// copies of each kind, in one container per kind under itself. A copy is in use exactly
// while it is active in the hierarchy; deactivating it gives it back. The pool grows by one
// copy when a take finds none free, and never destroys a copy.
class ObjectPoolController : public engine::Component {
public:
    // One kind of pooled object.
    struct ObjectPoolItem {
        engine::Ref<engine::SceneObject> objectToPool;  // a template object (World::TemplateObject)
        int amountToPool = 0;                           // copies made at start-up
        ObjectPoolTypeVariable* type = nullptr;         // the key of this kind

        const engine::Ref<engine::SceneObject>& ObjectToPool() const { return objectToPool; }
        int AmountToPool() const { return amountToPool; }
        ObjectPoolTypeVariable* Type() const { return type; }
    };
    using CopyList = std::vector<engine::Ref<engine::SceneObject>>;
    // Insertion order is kept: the first entry is the first item's kind.
    using PooledObjects = std::vector<std::pair<const ObjectPoolTypeVariable*, CopyList>>;

    std::vector<ObjectPoolItem> objectPoolItems;                   // the kinds, in editor order
    ObjectPoolControllerContainerVariable* currentPool = nullptr;  // receives this pool at start

    // Before any other component's start-up, so that takers may take during theirs.
    static constexpr int kExecutionOrder = -1000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    void Awake() override;
    void Start() override;

    // An inactive copy of `type` (null: the first kind), still under its container; the
    // caller places it and activates it, which is what takes it. Makes one more copy when
    // none is free. Null when the kind's container is gone; a key that is not one of the
    // pool's kinds is an error.
    engine::SceneObject* GetPooledObject(const ObjectPoolTypeVariable* type);
    // n copies at once: the free ones first, in order of creation, then new ones.
    std::vector<engine::SceneObject*> GetPooledObjects(int n, const ObjectPoolTypeVariable* type);

    const PooledObjects& PooledObjectsByType() const { return pooledObjects; }
    bool IsUI() const { return isUI; }

private:
    engine::SceneObject* InstantiatePooledObject(const ObjectPoolItem& item, engine::Transform& parent);
    const ObjectPoolTypeVariable* ResolveType(const ObjectPoolTypeVariable* type) const;
    CopyList& CopiesOf(const ObjectPoolTypeVariable* type);
    const ObjectPoolItem* ItemNamed(const std::string& text) const;

    PooledObjects pooledObjects;  // every copy ever made, per kind, in order of creation
    bool isUI = false;            // the pool's own object is a UI element
};

}  // namespace game
