#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class TweenService;

// Owns the scenes, the objects kept across scene loads, the data assets, time, the routines,
// the tween service and the engine systems, and runs the frame (docs/frame-order.md).
// One world is current at a time; the game's static utilities use World::Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();
    void MakeCurrent();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    TweenService& Tweens() { return *tweens_; }
    RoutineRunner& Routines() { return routines_; }

    // The engine system of type T, created (T(World&)) on first use.
    template <class T>
    T& System() {
        if (T* s = FindSystem<T>()) return *s;
        auto owned = std::make_unique<T>(*this);
        T& s = *owned;
        auto at = systems_.begin();
        while (at != systems_.end() && (*at)->Order() <= s.Order()) ++at;
        systems_.insert(at, std::move(owned));
        return s;
    }
    template <class T>
    T* FindSystem() const {
        // Found once by type, then by a slot of its own: game code asks every frame.
        const std::size_t slot = SystemSlot<T>();
        if (slot < systemsBySlot_.size() && systemsBySlot_[slot]) return static_cast<T*>(systemsBySlot_[slot]);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (slot >= systemsBySlot_.size()) systemsBySlot_.resize(slot + 1, nullptr);
                systemsBySlot_[slot] = t;
                return t;
            }
        return nullptr;
    }

    // One frame of `realDt` seconds of real time.
    void Tick(float realDt);

    // Scenes are builder functions registered in build order; the index is the build index.
    int RegisterScene(std::string name, std::function<void(Scene&)> builder);
    int SceneCountInBuild() const { return static_cast<int>(sceneBuilders_.size()); }
    // Loads at the end of the current frame (at once when called outside a frame).
    void LoadScene(int buildIndex);
    void LoadSceneNow(int buildIndex);
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    SceneObject& CreateObjectIn(Scene& scene, std::string name, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& original, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& original, const Vec3& position, const Quat& rotation,
                             Transform* parent = nullptr);
    // Templates as scene objects, for lists of scene objects that hold templates (levels,
    // pooled kinds): a dormant, inactive object that stands for the template and is never
    // updated. Instantiating it instantiates its template; any other object cannot be copied.
    SceneObject& TemplateObject(const Template& original);
    const Template* TemplateOf(const SceneObject& object) const;
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
    // Runs `build` with lifecycle calls held back for the objects it creates; they then wake
    // together, ordered by execution order and creation, as a loaded scene does.
    void Build(const std::function<void()>& build);

    // Destroyed at the end of the frame, or once `delay` seconds of scaled time have passed.
    void Destroy(SceneObject& object, float delay = 0);
    void Destroy(Component& component, float delay = 0);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // Data assets, created with their editor values and then enabled.
    template <class T, class F>
    T& CreateAsset(std::string name, F&& init) {
        static_assert(std::is_base_of_v<Asset, T>);
        auto owned = std::make_unique<T>();
        T& a = *owned;
        a.SetName(std::move(name));
        init(a);
        assets_.push_back(std::move(owned));
        Guard([&] { a.OnEnable(); });
        return a;
    }
    template <class T>
    T& CreateAsset(std::string name) {
        return CreateAsset<T>(std::move(name), [](T&) {});
    }
    template <class T>
    T* FindAsset(std::string_view name) const {
        for (auto& a : assets_)
            if (a->Name() == name)
                if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }
    // Disables then enables an asset again, as loading it anew would (the value resets).
    void ReloadAsset(Asset& asset);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const Scene* s : {persistent_.get(), active_.get()})
            for (auto& o : s->Objects()) {
                if (o->destroying_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
                if (T* c = o->GetComponent<T>()) return c;
            }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Scene* s : {persistent_.get(), active_.get()})
            for (auto& o : s->Objects()) {
                if (o->destroying_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
                o->GetComponents(out);
            }
        return out;
    }

    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return paused_; }

    // Whether anyone sees this world: a run without a window that takes no picture says no,
    // and then what only shows rests (the animators' poses of what culls, particles, the
    // racers' name labels, the interface's layout after LateUpdate, components that only
    // show: Component::OnlyShows). Whatever decides what happens runs as before (state
    // machines and their events, physics, rays, triggers, tweens, the camera, layout read on
    // demand), so the same input gives the same run either way.
    void SetSeen(bool seen) {
        if (seen != seen_) passesStale_ = true;  // components that only show join or leave them
        seen_ = seen;
    }
    bool IsSeen() const { return seen_; }

    // Runs game code, logging any error it raises at error level; the frame goes on.
    template <class F>
    static void Guard(F&& f) noexcept {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        } catch (...) {
            Log::Error("unknown error");
        }
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;
    void OnComponentAdded(Component& c);
    void OnComponentEnabledChanged(Component& c);
    void OnActiveInHierarchyMaybeChanged(SceneObject& o, bool wasActive);
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void WakeComponent(Component& c);
    void EndBuild();
    void MergeAddedComponents();
    void ProcessDestroys();
    void DestroyNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out);
    void MoveSubtreeToScene(SceneObject& o, Scene& target);
    void UnregisterComponent(Component& c);
    void UnloadScene(Scene& scene);

    static std::size_t NextSystemSlot() {
        static std::size_t next = 0;
        return next++;
    }
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NextSystemSlot();
        return slot;
    }

    World* previous_;
    Time time_;
    double fixedAccumulator_ = 0;
    RoutineRunner routines_;
    std::unique_ptr<TweenService> tweens_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    mutable std::vector<void*> systemsBySlot_;  // by SystemSlot<T>(), filled as they are found
    std::vector<std::unique_ptr<Asset>> assets_;
    std::vector<std::function<void(Scene&)>> sceneBuilders_;
    std::vector<std::string> sceneNames_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;  // dormant template objects; never updated
    std::unique_ptr<Scene> active_;
    int pendingSceneLoad_ = -1;
    bool inFrame_ = false;
    bool paused_ = false;
    bool seen_ = true;

    // Every live component, ordered by (execution order, creation); entries of destroyed
    // components read null until the end of the frame.
    std::vector<Component*> components_;
    std::vector<Component*> added_;
    std::vector<Component*> mergeBuffer_;
    bool needsCompact_ = false;
    // Of those, in the same order, the ones with work in each pass (all until found idle).
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    bool passesStale_ = false;  // to be made again from every component
    // Changes that leave the rest of the lists as they are: components started since they
    // were made, and one found idle in a pass it is listed in.
    std::vector<Component*> joined_;
    bool passesIdled_ = false;
    bool startsPending_ = false;  // a component was enabled that has not started yet
    void RebuildPasses();
    void UpdatePasses();
    template <class Call>
    void RunPass(std::vector<Component*>& pass, std::uint8_t idleBit, Call call);

    int buildDepth_ = 0;
    std::vector<Ref<Component>> buildComponents_;
    std::vector<Ref<SceneObject>> buildObjects_;

    struct PendingDestroy {
        Ref<Object> target;
        bool isComponent;
        double dueTime;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<PendingDestroy> dueBuffer_;
    // Subtrees being destroyed, innermost last: an OnDestroy that destroys another object
    // stacks that subtree above its caller's, so the buffer keeps its capacity across calls.
    std::vector<SceneObject*> destroyBuffer_;
    double clock_ = 0;  // scaled seconds, kept in double for delayed destroys
};

// Shorthands for game code, on the current world.
inline void Destroy(SceneObject& object, float delay = 0) { World::Current().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0) { World::Current().Destroy(component, delay); }

}  // namespace engine
