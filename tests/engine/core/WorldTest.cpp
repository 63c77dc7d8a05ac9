#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

struct Thrower : Component {
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows that the call was made even though it
        // failed.
        ++updates;
        throw Error("Something went wrong.");
    }
};

struct Counter : Component {
    int updates = 0;
    int destroyed = 0;
    void Update() override { ++updates; }
};

TEST(WorldTest, AnErrorInGameCodeIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    World world;
    auto& t = world.CreateObject("T").AddComponent<Thrower>();
    auto& c = world.CreateObject("C").AddComponent<Counter>();
    world.Tick(0.02f);
    world.Tick(0.02f);
    // Two each: the failing component is called again in the next frame and not switched off, and
    // the one after it in the pass still has its turn.
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(c.updates, 2);
    EXPECT_EQ(log.Texts("error"), (std::vector<std::string>{"Something went wrong.", "Something went wrong."}));
}

// An OnDestroy that destroys another, larger tree at once: both trees go whole, and every
// component of the first tree still hears its OnDestroy after the nested destruction.
TEST(WorldTest, ADestructionInsideOnDestroyTakesItsOwnTreeAndLeavesTheOuterOneWhole) {
    World world;
    std::vector<std::string> heard;
    struct Recorder : Component {
        std::vector<std::string>* heard = nullptr;
        SceneObject* alsoDestroy = nullptr;
        void OnDestroy() override {
            heard->push_back(Owner().Name());
            // Runs while the outer destruction is still under way, with components of that tree
            // yet to be told.
            if (alsoDestroy) GetWorld().DestroyImmediate(*alsoDestroy);
        }
    };
    auto record = [&](SceneObject& o, SceneObject* alsoDestroy = nullptr) {
        o.AddComponent<Recorder>([&](Recorder& r) {
            r.heard = &heard;
            r.alsoDestroy = alsoDestroy;
        });
    };
    SceneObject& other = world.CreateObject("Other");
    record(other);
    std::vector<Ref<SceneObject>> otherTree{Ref<SceneObject>(other)};
    for (int i = 0; i < 100; ++i) {  // more than the world's buffer holds at first
        SceneObject& leaf = world.CreateObject("Leaf", &other.GetTransform());
        otherTree.emplace_back(&leaf);
    }
    SceneObject& root = world.CreateObject("Root");
    SceneObject& first = world.CreateObject("First", &root.GetTransform());
    SceneObject& second = world.CreateObject("Second", &root.GetTransform());
    record(root);
    record(first, &other);
    record(second);
    // The objects are gone after the next call, so they are watched through references, which can
    // still be asked.
    Ref<SceneObject> rootRef(root), firstRef(first), secondRef(second);

    world.DestroyImmediate(root);
    // Parents come before children and siblings in order. First destroys Other from inside its own
    // call, so Other is heard next, and Second must still follow. The leaves carry no recorder and
    // do not appear.
    EXPECT_EQ(heard, (std::vector<std::string>{"Root", "First", "Other", "Second"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(secondRef);
    for (auto& o : otherTree) EXPECT_FALSE(o);
    EXPECT_TRUE(world.ActiveScene().Objects().empty());

    // The buffer is left empty for the next destruction.
    SceneObject& later = world.CreateObject("Later");
    record(later);
    world.DestroyImmediate(later);
    EXPECT_EQ(heard.back(), "Later");
    EXPECT_TRUE(world.ActiveScene().Objects().empty());
}

TEST(WorldTest, ATemplateWakesOnlyOnceWhollyBuilt) {
    World world;
    struct FindsSibling : Component {
        bool sawSibling = false;
        // The component looked for is added after this one, so it is found only if waking waits
        // until the recipe has finished.
        void Awake() override { sawSibling = Owner().GetComponent<Counter>() != nullptr; }
    };
    auto& tpl = world.CreateAsset<Template>("Racer", [](Template& t) {
        t.position = {1, 2, 3};
        t.recipe = [](SceneObject& root) {
            root.AddComponent<FindsSibling>();
            root.AddComponent<Counter>();
            root.GetWorld().CreateObject("Child", &root.GetTransform());
        };
    });
    SceneObject& parent = world.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    // The template's position becomes the copy's local one under the given parent: (10, 0, 0) +
    // (1, 2, 3) = (11, 2, 3).
    SceneObject& copy = world.Instantiate(tpl, &parent.GetTransform());
    EXPECT_EQ(copy.Name(), "Racer");
    EXPECT_TRUE(copy.GetComponent<FindsSibling>()->sawSibling);
    EXPECT_TRUE(math::Equal(copy.GetTransform().Position(), Vec3(11, 2, 3)));
    EXPECT_NE(copy.GetTransform().Find("Child"), nullptr);
}

TEST(WorldTest, SceneLoadsKeepPersistentObjects) {
    World world;
    int built = 0;
    world.RegisterScene("Race", [&](Scene& s) {
        // The counter gives each load an object name of its own, so the second load's Level2 can
        // be told from Level1.
        ++built;
        s.CreateObject("Level" + std::to_string(built));
    });
    world.LoadSceneNow(0);
    SceneObject& keeper = world.CreateObject("Save");
    world.DontDestroyOnLoad(keeper);
    Ref<SceneObject> level(world.ActiveScene().Find("Level1"));
    Ref<SceneObject> kept(keeper);
    // Runs the builder again and drops what the first load made; the object marked above is the
    // exception.
    world.LoadScene(0);  // outside a frame: at once
    EXPECT_FALSE(level);
    EXPECT_TRUE(kept);
    EXPECT_NE(world.ActiveScene().Find("Level2"), nullptr);
    // Scenes are chosen by index, and with one registered only 0 exists; 5 is refused with an
    // Error.
    EXPECT_THROW(world.LoadSceneNow(5), Error);
}

TEST(WorldTest, TransformsKeepOrDropWorldPlacementWhenReparented) {
    World world;
    Transform& parent = world.CreateObject("P").GetTransform();
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(math::Euler(0, 90, 0));
    Transform& kept = world.CreateObject("K").GetTransform();
    kept.SetPosition({0, 0, 1});
    // With true the local pose is worked out anew, so the world position stays at (0, 0, 1)
    // although the parent is moved and turned.
    kept.SetParent(&parent, true);
    EXPECT_TRUE(math::Equal(kept.Position(), Vec3(0, 0, 1)));
    Transform& moved = world.CreateObject("M").GetTransform();
    moved.SetLocalPosition({0, 0, 1});
    // With false the local pose is kept and the world pose follows the parent: 5 on X plus the
    // local unit gives 6, and the parent's 90 degrees become the child's heading.
    moved.SetParent(&parent, false);
    // Local +Z under a parent turned 90 degrees about Y points along world +X.
    EXPECT_NEAR(moved.Position().x, 6, 1e-5);
    EXPECT_NEAR(moved.Position().z, 0, 1e-5);
    EXPECT_NEAR(moved.EulerAngles().y, 90, 1e-3);
}

struct RoutineUser : Component {
    std::vector<std::string> steps;
    // Each co_await gives control back until a later frame finds the wait over, and the step noted
    // after it shows which frame that was. Everything before the first wait has run by the time
    // StartRoutine returns.
    Routine Walk() {
        steps.push_back("begin");
        co_await WaitForSeconds(0.05f);
        steps.push_back("scaled");
        co_await NextFrame();
        steps.push_back("next");
        co_await WaitForSecondsRealtime(0.04f);
        steps.push_back("real");
    }
};

TEST(RoutineTest, WaitsCountScaledAndRealTimeSeparately) {
    World world;
    world.GetTime().SetTimeScale(0.5f);
    auto& r = world.CreateObject("R").AddComponent<RoutineUser>();
    r.StartRoutine(r.Walk());
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
    std::vector<size_t> counts;
    for (int i = 0; i < 10; ++i) {
        world.Tick(0.02f);  // 0.01 s of scaled time per frame
        counts.push_back(r.steps.size());
    }
    // 0.05 s scaled needs 5 frames; the next frame; then 0.04 s of real time is 2 frames.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 1, 2, 3, 3, 4, 4, 4}));
}

// A paused game: scaled time, fixed steps and the real-time waits of play stand; the time
// scale reads 0, and the scale set meanwhile holds once the pause ends.
TEST(RoutineTest, APausedWorldStandsStillAndGoesOnWhereItStopped) {
    struct Stepper : Component {
        int fixedSteps = 0;
        void FixedUpdate() override { ++fixedSteps; }
    };
    World world;
    auto& r = world.CreateObject("R").AddComponent<RoutineUser>();
    auto& stepper = r.Owner().AddComponent<Stepper>();
    world.GetTime().SetTimeScale(0.5f);
    r.StartRoutine(r.Walk());
    world.Tick(0.02f);
    const int fixed = stepper.fixedSteps;
    world.GetTime().SetPaused(true);
    world.GetTime().SetTimeScale(0.25f);  // slow motion changing its mind during the pause
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0);
    const float clock = world.GetTime().CurrentTime();
    for (int i = 0; i < 50; ++i) world.Tick(0.02f);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(stepper.fixedSteps, fixed);
    EXPECT_FLOAT_EQ(world.GetTime().CurrentTime(), clock);
    EXPECT_FLOAT_EQ(world.GetTime().UnscaledDeltaTime(), 0.02f) << "real time goes on";
    EXPECT_FLOAT_EQ(world.GetTime().PlayDeltaTime(), 0);

    world.GetTime().SetPaused(false);
    EXPECT_FLOAT_EQ(world.GetTime().TimeScale(), 0.25f);
    world.GetTime().SetTimeScale(0.5f);
    std::vector<size_t> counts;
    for (int i = 0; i < 9; ++i) {
        world.Tick(0.02f);
        counts.push_back(r.steps.size());
    }
    // As without the pause, one frame later: 5 frames of 0.01 s, the next frame, 2 real frames.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 2, 3, 3, 4, 4, 4}));
}

TEST(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    World world;
    auto& r = world.CreateObject("R").AddComponent<RoutineUser>();
    r.StartRoutine(r.Walk());
    // Deactivation ends the routine for good: switching the object on again does not resume it.
    r.Owner().SetActive(false);
    r.Owner().SetActive(true);
    // Ten frames are 0.2 s, longer than all the waits in Walk together, so a routine still alive
    // would have added steps.
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(world.Routines().Count(), 0u);

    auto& s = world.CreateObject("S").AddComponent<RoutineUser>();
    s.StartRoutine(s.Walk());
    // The object lives until the end of the first tick below; its routine must go with it and
    // leave nothing behind in the world's count.
    world.Destroy(s.Owner());
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(RoutineTest, ARoutineMayStopItself) {
    World world;
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            // Called from inside the very routine it ends, while that routine is running. The wait
            // below is then never resumed, so the counter stays at 0.
            StopAllRoutines();
            co_await NextFrame();
            ++after;
        }
    };
    auto& s = world.CreateObject("S").AddComponent<SelfStopper>();
    s.StartRoutine(s.Run());
    for (int i = 0; i < 4; ++i) world.Tick(0.02f);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

}  // namespace

namespace {

TEST(WorldTest, TemplateObjectsStandForTheirTemplates) {
    World world;
    auto& tpl = world.CreateAsset<Template>("Island", [](Template& t) {
        t.recipe = [](SceneObject& root) { root.GetWorld().CreateObject("Grass", &root.GetTransform()); };
    });
    SceneObject& dormant = world.TemplateObject(tpl);
    EXPECT_EQ(&dormant, &world.TemplateObject(tpl)) << "one dormant object per template";
    EXPECT_FALSE(dormant.ActiveSelf());
    EXPECT_EQ(world.TemplateOf(dormant), &tpl);
    // Passing the dormant object builds a copy from its template's recipe, active and with its own
    // child. The copy does not stand for a template in turn, so passing it on to Instantiate is
    // refused.
    SceneObject& copy = world.Instantiate(dormant);
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.Name(), "Island");
    EXPECT_NE(copy.GetTransform().Find("Grass"), nullptr);
    EXPECT_THROW(world.Instantiate(copy), Error);
}

}  // namespace

namespace {

// Notes its passes; may destroy another component at once, or enable one, from its Update.
struct PassLog : Component {
    std::vector<std::string>* log = nullptr;
    Component* destroyInUpdate = nullptr;
    Component* enableInUpdate = nullptr;
    void Start() override { log->push_back("start:" + Owner().Name()); }
    void Update() override {
        log->push_back("update:" + Owner().Name());
        // The pointer is cleared before the call, so this happens in one update only and no
        // pointer to a destroyed component is kept for the next frame. The component goes, not its
        // object.
        if (destroyInUpdate) GetWorld().DestroyImmediate(*std::exchange(destroyInUpdate, nullptr));
        if (enableInUpdate) std::exchange(enableInUpdate, nullptr)->SetEnabled(true);
    }
    void LateUpdate() override { log->push_back("late:" + Owner().Name()); }
};
struct Idle : Component {};  // no work in any pass

}  // namespace

// The world calls each pass only on the components with work in it; idle ones drop out of
// the passes without changing who is called, in which order, or when a late one starts.
TEST(WorldTest, PassesSkipIdleComponentsAndKeepTheirOrderThroughDestructionAndLateStarts) {
    World world;
    std::vector<std::string> log;
    auto make = [&](const char* name) -> PassLog& {
        SceneObject& o = world.CreateObject(name);
        // Each object gets an idle component ahead of its logging one, so the idle ones lie
        // between those whose order the passes must keep.
        o.AddComponent<Idle>();
        return o.AddComponent<PassLog>([&](PassLog& p) { p.log = &log; });
    };
    PassLog& a = make("A");
    PassLog& b = make("B");
    PassLog& c = make("C");
    // Disabled before the first tick, so C has not started yet when it is enabled later.
    c.SetEnabled(false);
    world.Tick(0.02f);
    world.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:A", "start:B", "update:A", "update:B", "late:A", "late:B",
                                             "update:A", "update:B", "late:A", "late:B"}));
    log.clear();
    a.destroyInUpdate = &b;  // B is next in this very pass
    a.enableInUpdate = &c;   // C starts in the next frame, in its place after A
    // In this frame A's update removes B before its turn, so B has neither update nor late call. C
    // is enabled in the same moment but sits out the rest of the frame, its late pass included.
    world.Tick(0.02f);
    world.Tick(0.02f);
    // In the second of these frames C starts before any update runs, then follows A in both
    // passes.
    EXPECT_EQ(log, (std::vector<std::string>{"update:A", "late:A", "start:C", "update:A", "update:C", "late:A",
                                             "late:C"}));
}

// Taking components out among many (a level torn down), before and after the world's list of
// them was tidied and grown again, leaves every other one called, in its order, and none of
// those taken out.
TEST(WorldTest, ComponentsTakenOutAmongManyLeaveTheOthersCalledInTheirOrder) {
    World world;
    std::vector<std::string> log;
    std::vector<PassLog*> all;
    auto make = [&](const std::string& name) -> PassLog& {
        SceneObject& o = world.CreateObject(name);
        o.AddComponent<Idle>();
        return o.AddComponent<PassLog>([&](PassLog& p) { p.log = &log; });
    };
    for (int i = 0; i < 9; ++i) all.push_back(&make(std::to_string(i)));
    world.Tick(0.02f);
    auto frame = [&](const std::vector<int>& alive) {
        log.clear();
        world.Tick(0.02f);
        std::vector<std::string> want;
        for (const char* pass : {"update:", "late:"})
            for (int i : alive) want.push_back(pass + std::to_string(i));
        return want;
    };
    for (int i : {0, 3, 6}) world.Destroy(all[static_cast<std::size_t>(i)]->Owner());  // at the end of the frame
    PassLog& unmerged = make("never");
    world.DestroyImmediate(unmerged.Owner());  // taken out before the world merged it in
    world.Tick(0.02f);
    EXPECT_EQ(frame({1, 2, 4, 5, 7, 8}), log);
    all.push_back(&make("9"));
    world.Tick(0.02f);  // 9 starts
    for (int i : {1, 8, 9}) world.DestroyImmediate(all[static_cast<std::size_t>(i)]->Owner());
    EXPECT_EQ(frame({2, 4, 5, 7}), log);
}

namespace {
struct Gauge : PassLog {
    bool OnlyShows() const override { return true; }
};
}  // namespace

// What only shows sits out the passes while nobody sees the world, and is back once someone does.
TEST(WorldTest, AComponentThatOnlyShowsIsLeftOutWhileTheWorldIsUnseen) {
    World world;
    std::vector<std::string> log;
    world.CreateObject("Gauge").AddComponent<Gauge>([&](Gauge& g) { g.log = &log; });
    world.CreateObject("Racer").AddComponent<PassLog>([&](PassLog& p) { p.log = &log; });
    world.SetSeen(false);
    world.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"start:Gauge", "start:Racer", "update:Racer", "late:Racer"}));
    log.clear();
    world.SetSeen(true);
    world.Tick(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"update:Gauge", "update:Racer", "late:Gauge", "late:Racer"}));
}

namespace {
struct UpdateOnly : PassLog {
    void LateUpdate() override { Component::LateUpdate(); }  // no work there
};
template <class T>
Component& AddLogged(World& world, const char* name, bool enabled, std::vector<std::string>& log) {
    auto& c = world.CreateObject(name).AddComponent<T>([&](T& p) { p.log = &log; });
    c.SetEnabled(enabled);
    return c;
}
}  // namespace

// Components that start late, while nothing else comes or goes, join each pass in their
// places among those already in it; one with no work in a pass leaves that pass alone, and
// one that only shows keeps out until someone sees the world.
TEST(WorldTest, LateStartsJoinThePassesInTheirPlaces) {
    World world;
    world.SetSeen(false);
    std::vector<std::string> log;
    AddLogged<PassLog>(world, "A", true, log);
    Component& b = AddLogged<PassLog>(world, "B", false, log);
    AddLogged<PassLog>(world, "C", true, log);
    Component& d = AddLogged<UpdateOnly>(world, "D", false, log);
    Component& e = AddLogged<Gauge>(world, "E", false, log);
    auto frame = [&] {
        log.clear();
        world.Tick(0.02f);
        return log;
    };
    using Log = std::vector<std::string>;
    EXPECT_EQ(frame(), (Log{"start:A", "start:C", "update:A", "update:C", "late:A", "late:C"}));
    d.SetEnabled(true);
    e.SetEnabled(true);
    EXPECT_EQ(frame(), (Log{"start:D", "start:E", "update:A", "update:C", "update:D", "late:A", "late:C"}));
    b.SetEnabled(true);
    EXPECT_EQ(frame(), (Log{"start:B", "update:A", "update:B", "update:C", "update:D", "late:A", "late:B", "late:C"}));
    EXPECT_EQ(frame(), (Log{"update:A", "update:B", "update:C", "update:D", "late:A", "late:B", "late:C"}));
    world.SetSeen(true);
    EXPECT_EQ(frame(), (Log{"update:A", "update:B", "update:C", "update:D", "update:E", "late:A", "late:B", "late:C",
                            "late:E"}));
}
