#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
}

namespace game {

// Component lookups and placement helpers on transforms. The Cached... lookups are how
// components find their sibling and child components lazily: the component keeps a
// private field and reads it through the lookup every time.
class TransformExtensions {
public:
    TransformExtensions() = delete;

    // Fills `backingField` with the T on t's object when it is empty or its component was
    // destroyed; returns what it holds (null when t's object has no T).
    template <class T>
    static T* CachedComponent(const engine::Transform& t, engine::Ref<T>& backingField) {
        if (!backingField) backingField = t.Owner().GetComponent<T>();
        return backingField.Get();
    }

    // Fills an empty `backingField` with every T on t's object and its active descendants;
    // found once and never refreshed, so entries whose component is later destroyed read
    // empty (callers check them).
    template <class T>
    static std::vector<engine::Ref<T>>& CachedComponentsInChildren(
        const engine::Transform& t, std::vector<engine::Ref<T>>& backingField) {
        if (backingField.empty())
            for (T* c : t.Owner().GetComponentsInChildren<T>(false)) backingField.emplace_back(c);
        return backingField;
    }

    // The T on t's object, else on its parent, and so on up to the root (active or not);
    // null when there is none or t is null.
    template <class T>
    static T* GetComponentOrInParent(const engine::Transform* t) {
        return t ? t->Owner().GetComponentInParent<T>(true) : nullptr;
    }

    // The first T of each direct child, in child order. Children without one are skipped, and
    // so are children not active in the hierarchy unless includeInactive is set; grandchildren
    // are never looked at.
    template <class T>
    static std::vector<T*> GetComponentsInFirstChildrenOnly(const engine::Transform& t,
                                                            bool includeInactive) {
        std::vector<T*> out;
        for (engine::Transform* child : t.Children()) {
            if (!includeInactive && !child->Owner().ActiveInHierarchy()) continue;
            if (T* c = child->Owner().GetComponent<T>()) out.push_back(c);
        }
        return out;
    }

    // The direct children, with the same rule for inactive ones.
    static std::vector<engine::Transform*> GetFirstChildren(const engine::Transform& t, bool includeInactive);
    // The same for a UI element: the rect transforms of its direct children (children
    // without one are skipped).
    static std::vector<engine::RectTransform*> GetFirstChildren(const engine::RectTransform& t,
                                                                bool includeInactive);

    // local: local position zero and local rotation identity; otherwise world position zero
    // and world rotation identity. Local scale becomes one in both cases.
    static void Reset(engine::Transform& t, bool local);
};

}  // namespace game
