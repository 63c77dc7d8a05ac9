/*
 * Logs lifecycle calls as text and compares the log with the exact sequence expected. A recording
 * component writes each hook with its object's name into a vector the fixture owns, while the
 * tests create, deactivate or destroy objects and tick the world. The last two tests turn to
 * scaled time, which governs delayed destruction and the number of fixed steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Appends "hook:name" to a shared list at every lifecycle call.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    int order = 0;
    // Turned off where only waking and sleeping matter, to keep the three per-frame hooks out of
    // the log; start is still noted.
    bool logUpdates = true;
    int ExecutionOrder() const override { return order; }
    void Note(const char* hook) { log->push_back(std::string(hook) + ":" + Owner().Name()); }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override {
        if (logUpdates) Note("fixed");
    }
    void Update() override {
        if (logUpdates) Note("update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("late");
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

struct FrameOrderTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, whose objects write to it as they go
    World world;
    Recorder& Add(SceneObject& o, int order = 0, bool updates = true) {
        // The fields are set in the initialiser because it runs before Awake, which already writes
        // through the log pointer; setting them after AddComponent returns would be too late.
        return o.AddComponent<Recorder>([&](Recorder& r) {
            r.log = &log;
            r.order = order;
            r.logUpdates = updates;
        });
    }
};

TEST_F(FrameOrderTest, OneFrameRunsTheDocumentedOrder) {
    SceneObject& a = world.CreateObject("A");
    Add(a);
    SceneObject& b = world.CreateObject("B");
    Add(b);
    world.Tick(0.02f);
    // This only marks A: it still goes through every pass of the next frame and leaves at the end
    // of it.
    world.Destroy(a);
    world.Tick(0.02f);
    std::vector<std::string> expected = {
        "awake:A", "enable:A", "awake:B", "enable:B",                        // on creation
        "start:A", "start:B", "fixed:A", "fixed:B", "update:A", "update:B",  // frame 1
        "late:A", "late:B",
        "fixed:A", "fixed:B", "update:A", "update:B", "late:A", "late:B",  // frame 2
        "disable:A", "destroy:A",                                          // end of frame 2
    };
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrderTest, ABuildWakesByExecutionOrderThenCreation) {
    world.Build([&] {
        Add(world.CreateObject("Late"), 10, false);
        Add(world.CreateObject("Early"), -5, false);
        Add(world.CreateObject("Plain"), 0, false);
        EXPECT_TRUE(log.empty()) << "nothing wakes while the build runs";
    });
    // Sorted by order, -5, 0, 10, and not by creation. Each component is enabled right after its
    // own awake, before the next one wakes.
    std::vector<std::string> expected = {"awake:Early", "enable:Early", "awake:Plain",
                                         "enable:Plain", "awake:Late", "enable:Late"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrderTest, InactiveObjectsSleepUntilActivated) {
    SceneObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    // C is active itself, but its parent is not, and that alone holds back even its awake.
    SceneObject& child = world.CreateObject("C", &parent.GetTransform());
    Add(child, 0, false);
    world.Tick(0.02f);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    world.Tick(0.02f);
    // Off and on with no tick between still gives a disable and an enable. Awake and start do not
    // come again, as they run once in a component's life.
    parent.SetActive(false);
    parent.SetActive(true);
    world.Tick(0.02f);
    std::vector<std::string> expected = {"awake:C", "enable:C", "start:C", "disable:C", "enable:C"};
    EXPECT_EQ(log, expected);
}

TEST_F(FrameOrderTest, DelayedDestroyWaitsForScaledTime) {
    SceneObject& a = world.CreateObject("A");
    Add(a, 0, false);
    Ref<SceneObject> ref(a);
    // The delay is asked for at full speed, but the slower scale set afterwards applies to it:
    // each frame below counts 0.02 * 0.5 = 0.01 s.
    world.Destroy(a, 0.05f);
    world.GetTime().SetTimeScale(0.5f);
    for (int i = 0; i < 4; ++i) world.Tick(0.02f);  // 0.04 s of scaled time
    EXPECT_TRUE(ref);
    // The fifth frame lands on 0.05 s itself, where rounding could decide either way, so the
    // reference is checked again only after the sixth.
    world.Tick(0.02f);
    world.Tick(0.02f);  // 0.06 s
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.back(), "destroy:A");
}

TEST_F(FrameOrderTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto& c = world.CreateObject("C").AddComponent<Counter>();
    // The counts below mean one step per 0.02 s. With this half frame the totals are 0.21 s, or
    // 10.5 steps, and later 0.31 s, or 15.5, so both counts are read half a step away from a
    // boundary, where rounding cannot gain or lose one.
    world.Tick(0.01f);  // start only happens at the frame start, steps still count
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    int normal = c.fixed;
    world.GetTime().SetTimeScale(0.5f);
    for (int i = 0; i < 10; ++i) world.Tick(0.02f);
    EXPECT_EQ(normal, 10);
    EXPECT_EQ(c.fixed - normal, 5);
}

}  // namespace
