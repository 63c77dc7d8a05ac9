#include "engine/core/World.h"

#include <algorithm>

#include "engine/tween/TweenService.h"

namespace engine {

namespace {
World* current = nullptr;

// One ordering serves both the sort and the merge, which needs its two inputs sorted the same way.
// Execution order decides first: order -5 with serial 9 precedes order 0 with serial 2; serials
// break ties by creation.
bool ComesFirst(const Component* a, const Component* b) {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return a->Serial() < b->Serial();
}
}  // namespace

World::World()
    : previous_(current),
      tweens_(std::make_unique<TweenService>()),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      templates_(std::make_unique<Scene>(*this, "Templates", -1)),
      active_(std::make_unique<Scene>(*this, "Untitled", -1)) {
    current = this;
    components_.reserve(1024);
    added_.reserve(256);
    mergeBuffer_.reserve(1024);
    for (auto* pass : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) pass->reserve(1024);
    joined_.reserve(256);
    pendingDestroys_.reserve(64);
    dueBuffer_.reserve(64);
    destroyBuffer_.reserve(64);
}

World::~World() {
    current = this;  // objects' last calls may look for their world
    // Scenes go first, while systems, tweens and routines still exist: unloading notifies the
    // systems and stops routines, and OnDestroy code may use all of them.
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    UnloadScene(*templates_);
    tweens_.reset();
    // The slots hold raw pointers into systems_, so they are emptied before the systems are freed.
    systemsBySlot_.clear();
    systems_.clear();
    // Assets are disabled in reverse creation order, after the objects that may use them are gone;
    // a later asset can still reach an earlier one in its OnDisable.
    for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) Guard([&] { (*it)->OnDisable(); });
    assets_.clear();
    current = previous_;
}

World& World::Current() {
    if (!current) throw Error("No world is running.");
    return *current;
}
World* World::CurrentOrNull() { return current; }
void World::MakeCurrent() { current = this; }

// ---- frame ---------------------------------------------------------------------------------

void World::Tick(float realDt) {
    if (realDt < 0) realDt = 0;
    inFrame_ = true;
    Time& t = time_;
    ++t.frameCount_;
    t.unscaledDeltaTime_ = realDt;
    t.unscaledTime_ += realDt;
    t.deltaTime_ = std::min(realDt, t.maximumDeltaTime_) * t.TimeScale();
    t.time_ += t.deltaTime_;
    clock_ += t.deltaTime_;

    MergeAddedComponents();
    // Most frames start nothing: look through the components only when one was enabled
    // before its first frame (a Start that enables another sets the flag again).
    if (std::exchange(startsPending_, false)) {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i];
            if (c && !c->started_ && c->enabledCalled_ && !c->destroying_) {
                c->started_ = true;
                joined_.push_back(c);  // it joins the pass lists
                Guard([c] { c->Start(); });
            }
        }
    }

    // Fixed steps run on scaled time; a little slack absorbs float rounding of frame times.
    fixedAccumulator_ += t.deltaTime_;
    const double step = t.fixedDeltaTime_;
    while (fixedAccumulator_ >= step * (1.0 - 1e-4)) {
        fixedAccumulator_ -= step;
        t.inFixedStep_ = true;
        t.fixedTime_ += t.fixedDeltaTime_;
        MergeAddedComponents();
        RunPass(fixedUpdaters_, Component::kIdleFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            WorldSystem* s = systems_[i].get();
            Guard([s, &t] { s->FixedStep(t.fixedDeltaTime_); });
        }
        t.inFixedStep_ = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    MergeAddedComponents();
    RunPass(updaters_, Component::kIdleUpdate, [](Component& c) { c.Update(); });
    routines_.Tick(t);
    tweens_->Advance(t.deltaTime_, t.PlayDeltaTime(), t.unscaledDeltaTime_);
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        WorldSystem* s = systems_[i].get();
        Guard([s] { s->AfterUpdate(); });
    }
    RunPass(lateUpdaters_, Component::kIdleLateUpdate, [](Component& c) { c.LateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        WorldSystem* s = systems_[i].get();
        Guard([s] { s->AfterLateUpdate(); });
    }
    ProcessDestroys();
    inFrame_ = false;
    if (pendingSceneLoad_ >= 0) {
        int index = std::exchange(pendingSceneLoad_, -1);
        Guard([&] { LoadSceneNow(index); });
    }
}

template <class Call>
void World::RunPass(std::vector<Component*>& pass, std::uint8_t idleBit, Call call) {
    // Index loop over entries that read null once destroyed: a call may destroy or add.
    for (std::size_t i = 0; i < pass.size(); ++i) {
        Component* c = pass[i];
        if (!c || !c->started_ || !c->enabledCalled_) continue;
        Guard([c, &call] { call(*c); });
        if (pass[i] == c && (c->idlePasses_ & idleBit)) passesIdled_ = true;  // drop it next time
    }
}

void World::RebuildPasses() {
    passesStale_ = false;
    passesIdled_ = false;
    joined_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    for (Component* c : components_) {
        if (!c) continue;
        // Nothing runs a pass before its Start, and the unstarted are most of a scene (what
        // waits on inactive objects: the other screens, pooled effects): they join once started.
        // Nor do those that only show while nobody looks.
        if (!c->started_ || (!seen_ && c->OnlyShows())) {
            c->listedPasses_ = 0;
            continue;
        }
        c->listedPasses_ = static_cast<std::uint8_t>(~c->idlePasses_);
        if (!(c->idlePasses_ & Component::kIdleFixedUpdate)) fixedUpdaters_.push_back(c);
        if (!(c->idlePasses_ & Component::kIdleUpdate)) updaters_.push_back(c);
        if (!(c->idlePasses_ & Component::kIdleLateUpdate)) lateUpdaters_.push_back(c);
    }
}

void World::MergeAddedComponents() {
    const bool moved = needsCompact_ || !added_.empty();
    if (needsCompact_) {
        components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
        needsCompact_ = false;
        passesStale_ = true;
    }
    if (!added_.empty()) {
        std::stable_sort(added_.begin(), added_.end(), ComesFirst);
        mergeBuffer_.clear();
        std::merge(components_.begin(), components_.end(), added_.begin(), added_.end(),
                   std::back_inserter(mergeBuffer_), ComesFirst);
        components_.swap(mergeBuffer_);
        added_.clear();
        passesStale_ = true;
    }
    // Each knows its place, so that taking one out does not look through them all (a level
    // torn down takes out thousands).
    if (moved)
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
    if (passesStale_) RebuildPasses();
    else if (passesIdled_ || !joined_.empty()) UpdatePasses();
}

// What RebuildPasses would make of the lists when all that changed is that a few components
// started or turned out to have no work in a pass, without a walk over every component (a
// race starts pooled effects now and then among some 1,500 components). The lists keep the
// world's order of components, which their slots give: nothing came or went since.
void World::UpdatePasses() {
    if (std::exchange(passesIdled_, false)) {
        auto dropIdle = [](std::vector<Component*>& pass, std::uint8_t bit) {
            std::erase_if(pass, [bit](Component* c) {
                if (!(c->idlePasses_ & bit)) return false;
                c->listedPasses_ = static_cast<std::uint8_t>(c->listedPasses_ & ~bit);
                return true;
            });
        };
        dropIdle(fixedUpdaters_, Component::kIdleFixedUpdate);
        dropIdle(updaters_, Component::kIdleUpdate);
        dropIdle(lateUpdaters_, Component::kIdleLateUpdate);
    }
    for (Component* c : joined_) {
        if (!seen_ && c->OnlyShows()) {
            c->listedPasses_ = 0;
            continue;
        }
        c->listedPasses_ = static_cast<std::uint8_t>(~c->idlePasses_);
        auto join = [c](std::vector<Component*>& pass, std::uint8_t bit) {
            if (c->idlePasses_ & bit) return;
            pass.insert(std::upper_bound(pass.begin(), pass.end(), c,
                                         [](const Component* a, const Component* b) { return a->worldSlot_ < b->worldSlot_; }),
                        c);
        };
        join(fixedUpdaters_, Component::kIdleFixedUpdate);
        join(updaters_, Component::kIdleUpdate);
        join(lateUpdaters_, Component::kIdleLateUpdate);
    }
    joined_.clear();
}

// ---- lifecycle -----------------------------------------------------------------------------

void World::OnComponentAdded(Component& c) {
    // Queued whether or not it wakes now: an inactive or still building component must also be
    // registered, to be started and updated later.
    added_.push_back(&c);
    SceneObject& o = c.Owner();
    if (o.building_) {
        buildComponents_.emplace_back(&c);
        return;
    }
    if (o.ActiveInHierarchy()) WakeComponent(c);
}

// Gives a component its Awake once, then OnEnable if it is enabled. Each flag is set before its
// call, so a callback that leads back here does not repeat it.
void World::WakeComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard([&c] { c.Awake(); });
    }
    // Tested after Awake because Awake may disable the component or switch its object off.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroying_ && c.Owner().ActiveInHierarchy()) {
        c.enabledCalled_ = true;
        if (!c.started_) startsPending_ = true;
        Guard([&c] { c.OnEnable(); });
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    // Before Awake nothing is reported; WakeComponent reads enabled_ itself when the time comes.
    if (c.destroying_ || !c.awoken_ || !c.Owner().ActiveInHierarchy()) return;
    // enabledCalled_ records what the component was last told, so OnEnable and OnDisable alternate
    // even if the same value is set twice.
    if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        if (!c.started_) startsPending_ = true;
        Guard([&c] { c.OnEnable(); });
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard([&c] { c.OnDisable(); });
    }
}

void World::OnActiveInHierarchyMaybeChanged(SceneObject& o, bool wasActive) {
    // A parent in another scene takes the object into that scene.
    if (Transform* p = o.GetTransform().Parent(); p && &p->Owner().GetScene() != &o.GetScene())
        MoveSubtreeToScene(o, p->Owner().GetScene());
    if (o.building_) return;  // it wakes when its build ends
    bool now = o.ActiveInHierarchy();
    // Switching on a child of an inactive parent ends here: it was inactive in the hierarchy and
    // still is.
    if (now == wasActive || o.destroying_) return;
    if (now)
        Activate(o);
    else
        Deactivate(o);
}

void World::Activate(SceneObject& o) {
    // A child switched off by itself stays asleep, with everything below it, when its parent is
    // activated.
    if (!o.activeSelf_) return;
    Ref<SceneObject> self(o);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        // A wake call may switch the object off again; rechecking keeps the remaining components
        // and children asleep in that case.
        if (!self || !o.ActiveInHierarchy()) return;
        WakeComponent(*o.components_[i]);
    }
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i) {
        if (!self || !o.ActiveInHierarchy()) return;
        Activate(o.transform_.children_[i]->Owner());
    }
}

void World::Deactivate(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Routines stop even for a disabled component, which gets no OnDisable here.
        routines_.StopAll(c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            Guard([&c] { c.OnDisable(); });
        }
    }
    for (std::size_t i = 0; i < o.transform_.children_.size(); ++i) Deactivate(o.transform_.children_[i]->Owner());
}

// Builds nest, and only the outermost one wakes its objects. If the build throws, what it made so
// far is still released and woken before the error goes on.
void World::Build(const std::function<void()>& build) {
    ++buildDepth_;
    try {
        build();
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    for (auto& o : buildObjects_)
        if (o) o->building_ = false;
    buildObjects_.clear();
    // Taken out of the member first: an Awake below may start another build, which then fills a
    // fresh list instead of the one being walked.
    auto batch = std::move(buildComponents_);
    buildComponents_.clear();
    // References to components destroyed during the build sort to the end; live ones follow the
    // update order.
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        if (!a || !b) return bool(a) && !b;
        return ComesFirst(a.Get(), b.Get());
    });
    // Each reference is tested just before its turn, as an earlier Awake may have destroyed the
    // component. Those on inactive objects wait for Activate.
    for (auto& ref : batch)
        if (ref && ref->Owner().ActiveInHierarchy()) WakeComponent(*ref);
}

// ---- objects -------------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    return CreateObjectIn(parent ? parent->Owner().GetScene() : *active_, std::move(name), parent);
}

SceneObject& World::CreateObjectIn(Scene& scene, std::string name, Transform* parent) {
    auto owned = std::make_unique<SceneObject>(*this, scene, std::move(name));
    SceneObject& o = *owned;
    scene.objects_.push_back(std::move(owned));
    // Marked before it gets a parent or components, because the handlers for both check building_
    // to hold wake calls back.
    if (buildDepth_ > 0) {
        o.building_ = true;
        buildObjects_.emplace_back(&o);
    }
    if (parent) o.GetTransform().SetParent(parent, false);
    return o;
}

SceneObject& World::Instantiate(const Template& original, Transform* parent) {
    SceneObject* made = nullptr;
    Build([&] {
        SceneObject& o = CreateObject(original.Name(), parent);
        // Written directly, without a notification: nothing has woken yet, and EndBuild passes
        // over the object if this is false.
        o.activeSelf_ = original.active;
        o.SetTag(original.tag);
        o.SetLayer(original.layer);
        Transform& t = o.GetTransform();
        t.SetLocalPosition(original.position);
        t.SetLocalRotation(original.rotation);
        t.SetLocalScale(original.scale);
        if (original.recipe) original.recipe(o);
        made = &o;
    });
    return *made;
}

SceneObject& World::Instantiate(const Template& original, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    SceneObject* made = nullptr;
    // The outer build makes the pose final before anything wakes: depth goes 1, 2 in the inner
    // Instantiate, back to 1 without waking, and to 0 after the pose is set. Awake thus sees the
    // requested world position.
    Build([&] {
        SceneObject& o = Instantiate(original, parent);
        o.GetTransform().SetPositionAndRotation(position, rotation);
        made = &o;
    });
    return *made;
}

namespace {
// Marks a dormant object as standing for a template.
struct TemplateLink : Component {
    // Templates are matched by address, so the template must outlive this object, and a copy of a
    // template gets an object of its own.
    const Template* original = nullptr;
};
}  // namespace

SceneObject& World::TemplateObject(const Template& original) {
    for (auto& o : templates_->objects_)
        if (auto* link = o->GetComponent<TemplateLink>(); link && link->original == &original) return *o;
    auto owned = std::make_unique<SceneObject>(*this, *templates_, original.Name());
    SceneObject& o = *owned;
    // Must precede AddComponent, or the link would be woken as on an active object.
    o.activeSelf_ = false;
    o.SetTag(original.tag);
    o.SetLayer(original.layer);
    templates_->objects_.push_back(std::move(owned));
    o.AddComponent<TemplateLink>([&](TemplateLink& l) { l.original = &original; });
    return o;
}

const Template* World::TemplateOf(const SceneObject& object) const {
    auto* link = object.GetComponent<TemplateLink>();
    return link ? link->original : nullptr;
}

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
    const Template* t = TemplateOf(original);
    if (!t) throw Error("Only template objects can be instantiated: " + original.Name());
    return Instantiate(*t, parent);
}

void World::Destroy(SceneObject& object, float delay) {
    // A negative delay counts as 0. At clock 12.0 a delay of 1.5 falls due at 13.5; with time
    // scale 0 the clock stands still, so delayed entries wait while immediate ones still go at the
    // end of the frame.
    pendingDestroys_.push_back({Ref<Object>(&object), false, clock_ + std::max(0.0f, delay)});
}

void World::Destroy(Component& component, float delay) {
    pendingDestroys_.push_back({Ref<Object>(&component), true, clock_ + std::max(0.0f, delay)});
}

void World::DestroyImmediate(SceneObject& object) { DestroyNow(object); }
void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

// Destroys what is due, in up to 64 rounds; anything still due after that stays queued for the
// next call.
void World::ProcessDestroys() {
    // Destroying may ask for more destruction (an OnDestroy that destroys): loop until done.
    for (int guard = 0; guard < 64; ++guard) {
        dueBuffer_.clear();
        bool any = false;
        for (auto& p : pendingDestroys_) {
            if (p.target && p.dueTime <= clock_ + 1e-6) {
                // Due entries are copied out because the destroy calls below can append to
                // pendingDestroys_ and reallocate it. The reset target marks the original for
                // removal.
                dueBuffer_.push_back(p);
                p.target.Reset();
                any = true;
            }
        }
        if (!any) break;
        pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                              [](const PendingDestroy& p) { return !p.target; }),
                               pendingDestroys_.end());
        for (auto& p : dueBuffer_) {
            Object* obj = p.target.Get();
            // It may have died earlier in this round, for example as a child of another entry.
            if (!obj) continue;
            if (p.isComponent)
                DestroyComponentNow(*static_cast<Component*>(obj));
            else
                DestroyNow(*static_cast<SceneObject*>(obj));
        }
    }
    // Entries whose object died another way.
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return !p.target; }),
                           pendingDestroys_.end());
}

// Appends parents before their children; DestroyNow relies on this order when it frees the range
// backwards.
void World::CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform_.children_) CollectSubtree(c->Owner(), out);
}

void World::DestroyNow(SceneObject& o) {
    if (o.destroying_) return;
    // This call's subtree is [first, last) of the shared buffer; indices, not pointers into
    // it, because a nested destroy may grow it. The range is dropped again however we leave.
    const std::size_t first = destroyBuffer_.size();
    struct Drop {
        std::vector<SceneObject*>& buffer;
        std::size_t size;
        ~Drop() { buffer.resize(size); }
    } drop{destroyBuffer_, first};
    CollectSubtree(o, destroyBuffer_);
    const std::size_t last = destroyBuffer_.size();
    auto& subtree = destroyBuffer_;
    bool active = o.ActiveInHierarchy();
    // The whole subtree is marked before any callback runs, so a nested destroy of one of its
    // objects returns at once.
    for (std::size_t i = first; i < last; ++i) subtree[i]->destroying_ = true;
    if (active) Deactivate(o);
    // Every OnDisable of the subtree has run by now, so an OnDestroy does not meet a sibling that
    // is still enabled. Components that never awoke get no OnDestroy.
    for (std::size_t i = first; i < last; ++i) {
        for (auto& c : subtree[i]->components_) {
            routines_.StopAll(*c);
            c->destroying_ = true;
            if (c->awoken_) Guard([&c] { c->OnDestroy(); });
        }
    }
    // All list entries are nulled before any memory is freed, so a pass that is under way skips
    // them.
    for (std::size_t i = first; i < last; ++i)
        for (auto& c : subtree[i]->components_) UnregisterComponent(*c);
    o.GetTransform().DetachFromParent();
    // Delete children before parents so no transform points at a freed parent.
    for (std::size_t i = last; i-- > first;) {
        // With a range of [3, 6) the order is 5, 4, 3.
        SceneObject* s = subtree[i];
        auto& list = s->scene_->objects_;
        auto found = std::find_if(list.begin(), list.end(), [s](auto& p) { return p.get() == s; });
        if (found == list.end()) continue;
        // Ownership leaves the list before the object is destroyed at the end of this iteration,
        // so its destructor does not run inside the erase.
        std::unique_ptr<SceneObject> owned = std::move(*found);
        list.erase(found);
        owned->transform_.children_.clear();
        owned->transform_.parent_ = nullptr;
    }
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    SceneObject& o = c.Owner();
    routines_.StopAll(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        Guard([&c] { c.OnDisable(); });
    }
    c.destroying_ = true;
    if (c.awoken_) Guard([&c] { c.OnDestroy(); });
    UnregisterComponent(c);
    auto& list = o.components_;
    auto found = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    // This frees c; nothing may use it afterwards.
    if (found != list.end()) list.erase(found);
}

void World::UnregisterComponent(Component& c) {
    auto drop = [&c, this](std::vector<Component*>& list) {
        for (auto& p : list)
            if (p == &c) {
                p = nullptr;
                needsCompact_ = true;
            }
    };
    if (c.worldSlot_ < components_.size() && components_[c.worldSlot_] == &c) {
        components_[c.worldSlot_] = nullptr;
        needsCompact_ = true;
    } else {
        drop(components_);  // not merged in yet
    }
    c.worldSlot_ = ~std::size_t{0};
    // Only the pass lists it is on: most components are on none.
    if (c.listedPasses_ & Component::kIdleFixedUpdate) drop(fixedUpdaters_);
    if (c.listedPasses_ & Component::kIdleUpdate) drop(updaters_);
    if (c.listedPasses_ & Component::kIdleLateUpdate) drop(lateUpdaters_);
    c.listedPasses_ = 0;
    added_.erase(std::remove(added_.begin(), added_.end(), &c), added_.end());
}

void World::MoveSubtreeToScene(SceneObject& o, Scene& target) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    for (SceneObject* s : subtree) {
        if (s->scene_ == &target) continue;
        auto& list = s->scene_->objects_;
        auto found = std::find_if(list.begin(), list.end(), [s](auto& p) { return p.get() == s; });
        if (found == list.end()) continue;
        // Only ownership moves; the object keeps its address, so references and transform links
        // stay valid.
        target.objects_.push_back(std::move(*found));
        list.erase(found);
        s->scene_ = &target;
    }
}

void World::DontDestroyOnLoad(SceneObject& object) {
    // The whole tree moves even when a child is passed, since unloading a scene destroys from the
    // root down.
    Transform& root = object.GetTransform().Root();
    MoveSubtreeToScene(root.Owner(), *persistent_);
}

void World::ReloadAsset(Asset& asset) {
    // Guarded separately, so an OnDisable that throws does not keep OnEnable from running.
    Guard([&] { asset.OnDisable(); });
    Guard([&] { asset.OnEnable(); });
}

// ---- scenes --------------------------------------------------------------------------------

int World::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
    // Names and builders are parallel lists; the returned build index addresses both.
    sceneNames_.push_back(std::move(name));
    sceneBuilders_.push_back(std::move(builder));
    return static_cast<int>(sceneBuilders_.size()) - 1;
}

void World::LoadScene(int buildIndex) {
    if (inFrame_)
        pendingSceneLoad_ = buildIndex;
    else
        LoadSceneNow(buildIndex);
}

void World::UnloadScene(Scene& scene) {
    // Systems are told while the scene's objects are all still there to be looked at.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        WorldSystem* s = systems_[i].get();
        Guard([s, &scene] { s->OnSceneUnloading(scene); });
    }
    // The front is read anew each round, because one destroy can remove many entries and an
    // OnDestroy can add some.
    while (!scene.objects_.empty()) {
        SceneObject* root = &scene.objects_.front()->GetTransform().Root().Owner();
        // DestroyNow returns at once for such a root, so without this branch the loop would not
        // end.
        if (root->destroying_) {
            scene.objects_.erase(scene.objects_.begin());
            continue;
        }
        DestroyNow(*root);
    }
}

void World::LoadSceneNow(int buildIndex) {
    // Checked before anything is unloaded, so a wrong index leaves the active scene as it was.
    if (buildIndex < 0 || buildIndex >= SceneCountInBuild())
        throw Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build.");
    UnloadScene(*active_);
    // Settles destroys that the unloading asked for and drops entries of objects now gone, before
    // the new scene is built.
    ProcessDestroys();
    // Replaced before the builder runs, so objects it creates without a parent land in the new
    // scene.
    active_ = std::make_unique<Scene>(*this, sceneNames_[static_cast<std::size_t>(buildIndex)], buildIndex);
    Scene& scene = *active_;
    auto& builder = sceneBuilders_[static_cast<std::size_t>(buildIndex)];
    Build([&] { builder(scene); });
}

// ---- application ---------------------------------------------------------------------------

void World::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Lets components added since the last merge hear the call too.
    MergeAddedComponents();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_) Guard([c, paused] { c->OnApplicationPause(paused); });
    }
}

}  // namespace engine
