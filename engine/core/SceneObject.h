#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

// An entity of a scene: a transform, a name, a tag, a layer, an active flag and the
// components it owns. Its scene owns it.
class SceneObject : public Object {
public:
    SceneObject(World& world, Scene& scene, std::string name);
    ~SceneObject() override;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return *world_; }
    Scene& GetScene() const { return *scene_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++layerChanges_;
        layer_ = layer;
    }
    // Bumped whenever any object changes layer, so that indexes by layer look again only
    // after one did (one count for the process: a spurious bump only costs a look).
    static unsigned LayerChanges() { return layerChanges_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Creates the component, runs `init` on it (the editor's values), then gives it its
    // first lifecycle calls if the object is active.
    template <class T>
    T& AddComponent(const std::function<void(T&)>& init = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>();
        T& c = *owned;
        c.owner_ = this;
        c.SetName(Name());  // a component goes by its object's name, as in log lines
        components_.push_back(std::move(owned));
        if (init) init(c);
        ComponentAdded(c);
        return c;
    }
    template <class T, class F>
        requires(!std::is_same_v<std::decay_t<F>, std::function<void(T&)>>)
    T& AddComponent(F&& init) {
        return AddComponent<T>(std::function<void(T&)>(std::forward<F>(init)));
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->destroying_) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // On this object, then its parents up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->Parent()) {
            const SceneObject& o = t->Owner();
            if (!includeInactive && !o.ActiveInHierarchy()) continue;
            if (T* c = o.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // On this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.Children())
            if (T* c = child->Owner().GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (Transform* child : transform_.Children())
            child->Owner().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // The components of type T on the direct children only (the object itself excluded).
    template <class T>
    std::vector<T*> GetComponentsInFirstChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* child : transform_.Children()) {
            if (!includeInactive && !child->Owner().ActiveInHierarchy()) continue;
            child->Owner().GetComponents(out);
        }
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    // A final class is matched by its exact type, far cheaper than walking the hierarchy
    // with dynamic_cast (lookups like these run many times a frame).
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class Transform;
    friend class World;
    friend class Scene;
    void ComponentAdded(Component& c);
    void OnParentChanged(bool wasActiveInHierarchy);

    World* world_;
    Scene* scene_;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline unsigned layerChanges_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool building_ = false;  // made inside World::Build: lifecycle calls wait for its end
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
