/*
 * Fills a pool of inactive copies at start-up and hands them out on request. Start records one
 * list per kind in pooledObjects and creates a container for it; the prefill and later growth both
 * go through InstantiatePooledObject, which adds the new copy to its kind's list. A take only
 * scans for an inactive copy and marks nothing, so a caller that asks again before activating the
 * first copy can be given the same one. Lists are keyed by pointer, but growth finds the item and
 * the container by the kind's text.
 */
#include "game/spawning/ObjectPoolController.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ObjectPoolControllerContainerVariable.h"
#include "game/spawning/ObjectPoolTypeVariable.h"

namespace game {

namespace {

std::string KeyText(const ObjectPoolTypeVariable* type) { return type ? type->ToString() : std::string("null"); }

// Where a UI copy goes back to: the local placement its template was saved with.
void TemplatePlacement(const engine::World& world, const engine::SceneObject& original, engine::Vec3& position,
                       engine::Vec3& scale) {
    if (const engine::Template* t = world.TemplateOf(original)) {
        position = t->position;
        scale = t->scale;
    } else {
        position = original.GetTransform().LocalPosition();
        scale = original.GetTransform().LocalScale();
    }
}

}  // namespace

void ObjectPoolController::Awake() { isUI = Owner().GetComponent<engine::RectTransform>() != nullptr; }

void ObjectPoolController::Start() {
    if (currentPool) currentPool->SetValue(engine::Ref<ObjectPoolController>(this));
    pooledObjects.clear();
    pooledObjects.reserve(objectPoolItems.size());
    for (const ObjectPoolItem& item : objectPoolItems) {
        // Keys are compared by pointer, and null counts as a key, so two items without a type
        // collide here as well.
        for (const auto& entry : pooledObjects)
            if (entry.first == item.type)
                throw engine::Error("An item with the same key has already been added. Key: " + KeyText(item.type));
        // Growth later looks the container up by this name, so renaming it stops the kind from
        // growing.
        engine::SceneObject& container = GetWorld().CreateObject(KeyText(item.type));
        if (isUI) container.AddComponent<engine::RectTransform>();
        container.GetTransform().SetParent(&GetTransform(), true);
        // The list must exist before the copies are made: InstantiatePooledObject files each one
        // through CopiesOf, which throws for an unknown key.
        pooledObjects.emplace_back(item.type, CopyList{});
        // A negative amount would turn into a huge size when cast; clamped to 0 it reserves
        // nothing, and the loop below makes no copies.
        pooledObjects.back().second.reserve(static_cast<std::size_t>(std::max(item.amountToPool, 0)));
        if (isUI)
            if (auto* rect = container.GetComponent<engine::RectTransform>()) {
                const engine::Vec3 world = container.GetTransform().Position();
                rect->SetAnchoredPosition({world.x, world.y});
                container.GetTransform().SetLocalPosition(engine::Vec3(0));
            }
        for (int i = 0; i < item.amountToPool; ++i) InstantiatePooledObject(item, container.GetTransform());
    }
}

engine::SceneObject* ObjectPoolController::InstantiatePooledObject(const ObjectPoolItem& item,
                                                                   engine::Transform& parent) {
    const engine::SceneObject* original = item.objectToPool.Get();
    if (!original) throw engine::Error("Nothing to pool for " + KeyText(item.type) + ".");
    engine::SceneObject& copy = GetWorld().Instantiate(*original);
    copy.GetTransform().SetParent(&parent, true);
    if (isUI)
        if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
            const engine::Vec3 world = copy.GetTransform().Position();
            rect->SetAnchoredPosition({world.x, world.y});
            engine::Vec3 position{0}, scale{1};
            TemplatePlacement(GetWorld(), *original, position, scale);
            // Set after the parenting and the anchored position, so the template's own local
            // placement is the one that stays.
            copy.GetTransform().SetLocalPosition(position);
            copy.GetTransform().SetLocalScale(scale);
        }
    // An active copy counts as in use, so a new one has to be inactive before a take returns it.
    copy.SetActive(false);
    copy.SetName(KeyText(item.type));
    CopiesOf(item.type).emplace_back(&copy);
    return &copy;
}

// Null stands for the first item's kind, which exists only once Start has added it; until then a
// null request throws.
const ObjectPoolTypeVariable* ObjectPoolController::ResolveType(const ObjectPoolTypeVariable* type) const {
    if (type) return type;
    if (pooledObjects.empty()) throw engine::Error("The pool has no kind to take from.");
    return pooledObjects.front().first;
}

// The reference points into pooledObjects and holds only until that vector is cleared or
// reallocated.
ObjectPoolController::CopyList& ObjectPoolController::CopiesOf(const ObjectPoolTypeVariable* type) {
    for (auto& entry : pooledObjects)
        if (entry.first == type) return entry.second;
    throw engine::Error("The given key '" + KeyText(type) + "' was not present in the dictionary.");
}

// Matches by text and returns the first hit, so kinds need distinct texts to grow from their own
// item.
const ObjectPoolController::ObjectPoolItem* ObjectPoolController::ItemNamed(const std::string& text) const {
    for (const ObjectPoolItem& item : objectPoolItems)
        if (KeyText(item.type) == text) return &item;
    return nullptr;
}

engine::SceneObject* ObjectPoolController::GetPooledObject(const ObjectPoolTypeVariable* type) {
    type = ResolveType(type);
    // An empty reference is skipped but stays in the list. A copy under an inactive parent also
    // counts as free, whatever its own flag says.
    for (const auto& copy : CopiesOf(type))
        if (copy && !copy->ActiveInHierarchy()) return copy.Get();

    // None free: one more copy, into the kind's container.
    const std::string text = KeyText(type);
    const ObjectPoolItem* item = ItemNamed(text);
    if (!item) return nullptr;
    for (engine::Transform* child : GetTransform().Children())
        if (child->Owner().Name() == text) return InstantiatePooledObject(*item, *child);
    return nullptr;
}

std::vector<engine::SceneObject*> ObjectPoolController::GetPooledObjects(int n, const ObjectPoolTypeVariable* type) {
    std::vector<engine::SceneObject*> taken;
    // Returns before the kind is resolved, so asking for no copies does not throw even on an empty
    // pool.
    if (n <= 0) return taken;
    type = ResolveType(type);
    for (const auto& copy : CopiesOf(type))
        if (copy && !copy->ActiveInHierarchy()) {
            taken.push_back(copy.Get());
            if (static_cast<int>(taken.size()) == n) return taken;
        }

    // With n = 5 and three free copies, two more are made below. They are appended to the list
    // just scanned, which is why growth waits until that loop has ended. Without an item or
    // container the result is shorter than n.
    const std::string text = KeyText(type);
    const ObjectPoolItem* item = ItemNamed(text);
    if (!item) return taken;
    for (engine::Transform* child : GetTransform().Children()) {
        if (child->Owner().Name() != text) continue;
        while (static_cast<int>(taken.size()) < n) taken.push_back(InstantiatePooledObject(*item, *child));
        break;
    }
    return taken;
}

}  // namespace game
