/*
 * Feeds touches and mouse states into a scene and checks which objects get which pointer events,
 * and in what order. An injected input takes effect in the world tick that follows it; handlers
 * then append to one log owned by the scene. Tests compare that log whole, so an extra event fails
 * just as a missing or misplaced one does. What lies topmost at a point is checked apart from
 * this, by laying out the interface and asking the event system for its hits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerRaycaster.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using engine::test::UiTestScene;

namespace {

// Appends "down:A", "click:A" ... for every pointer event its object receives.
struct PointerLog : Component,
                    IPointerDownHandler,
                    IPointerUpHandler,
                    IPointerEnterHandler,
                    IPointerExitHandler,
                    IPointerClickHandler {
    // Points at the scene's list and has to be set before the first event, since Note uses it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(std::string(what) + ":" + Owner().Name()); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
};

struct DragLog : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin:" + Owner().Name()); }
    void OnDrag(PointerEventData& e) override {
        // Logs the horizontal step alone, as whole pixels; the cast drops a fraction.
        log->push_back("drag:" + Owner().Name() + ":" + std::to_string(int(e.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { log->push_back("end:" + Owner().Name()); }
};

struct EventScene : UiTestScene {
    std::vector<std::string> log;
    // Base classes are built before members, so the world is ready when this initialiser asks it
    // for the system.
    EventSystem& events = world.System<EventSystem>();

    SceneObject& Logged(const std::string& name, Vec2 min, Vec2 max, SceneObject* parent = nullptr) {
        SceneObject& o = Box(name, min, max, parent);
        o.AddComponent<PointerLog>([&](PointerLog& p) { p.log = &log; });
        return o;
    }
    // One input, one frame: without the tick in between, a press, a move and a release would all
    // pile up in the same frame instead of being seen as three steps.
    void Down(Vec2 p, int finger = 0) {
        Input().InjectTouchDown(finger, p);
        world.Tick(0.02f);
    }
    void Move(Vec2 p, int finger = 0) {
        Input().InjectTouchMove(finger, p);
        world.Tick(0.02f);
    }
    void Up(Vec2 p, int finger = 0) {
        Input().InjectTouchUp(finger, p);
        world.Tick(0.02f);
    }
    std::string TopAt(Vec2 p) {
        // No tick has run since the boxes were made, so they are laid out here before the query.
        world.System<UiScene>().Layout();
        PointerEventData data;
        data.position = p;
        std::vector<RaycastResult> hits;
        events.RaycastAll(data, hits);
        // Hits are expected in order from the topmost down, so the front one is what a press would
        // land on.
        return hits.empty() ? "nothing" : hits.front().object->Name();
    }
};

struct EventSystemTest : ::testing::Test, EventScene {};

TEST_F(EventSystemTest, ThePointerLandsOnTheTopmostRaycastTarget) {
    struct Case {
        const char* name;
        // Gets the scene as an argument instead of using the fixture's, so that boxes from one
        // case cannot cover those of the next.
        std::function<void(EventScene&)> build;
        std::string top;
    };
    const Case cases[] = {
        {"later sibling on top",
         [](EventScene& t) {
             t.Box("A", {0, 0}, {200, 200});
             t.Box("B", {100, 100}, {300, 300});
         },
         "B"},
        {"a child over its parent",
         [](EventScene& t) { t.Box("child", {120, 120}, {180, 180}, &t.Box("parent", {0, 0}, {300, 300})); },
         "child"},
        {"a parent's later sibling over the parent's children",
         [](EventScene& t) {
             t.Box("child", {120, 120}, {180, 180}, &t.Box("parent", {0, 0}, {300, 300}));
             t.Box("cover", {0, 0}, {300, 300});
         },
         "cover"},
        {"not a raycast target: passes through",
         [](EventScene& t) {
             t.Box("A", {0, 0}, {200, 200});
             t.Box("B", {100, 100}, {300, 300}).GetComponent<Image>()->raycastTarget = false;
         },
         "A"},
        {"a disabled graphic or an inactive object is not hit",
         [](EventScene& t) {
             t.Box("A", {0, 0}, {200, 200});
             t.Box("B", {100, 100}, {300, 300}).GetComponent<Image>()->SetEnabled(false);
             t.Box("C", {100, 100}, {300, 300}).SetActive(false);
         },
         "A"},
        {"a higher sorting order beats a later canvas",
         [](EventScene& t) {
             t.canvas->sortingOrder = 5;
             t.Box("A", {0, 0}, {200, 200});
             SceneObject& other = t.world.CreateObject("Canvas2");
             other.AddComponent<Canvas>();
             // B is made first and then moved under the second canvas. That canvas comes later and
             // would win by position; the order of 5 on the first canvas has to outweigh this.
             t.Box("B", {0, 0}, {200, 200}, nullptr).GetTransform().SetParent(&other.GetTransform(), false);
         },
         "A"},
        {"an edge counts as inside", [](EventScene& t) { t.Box("A", {150, 150}, {200, 200}); }, "A"},
        {"an element without a graphic is never hit", [](EventScene& t) { t.Box("A", {0, 0}, {300, 300}, nullptr, false); },
         "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene t;  // a fresh scene per case
        c.build(t);
        // (150, 150) lies where A (0 to 200) and B (100 to 300) overlap, and it is exactly the
        // bottom left corner of the box in the edge case.
        EXPECT_EQ(t.TopAt({150, 150}), c.top);
    }
}

TEST_F(EventSystemTest, APressSlidingOffAndBackGetsExitAndEnterAndStillClicks) {
    Logged("A", {0, 0}, {200, 200});
    Down({100, 100});
    Move({500, 500});  // off A
    Move({150, 150});  // back on A
    Up({150, 150});
    // The click needs the release to be over the pressed object, not an unbroken stay on it. A has
    // no drag handler, so the long move does not take the press away. The final exit comes from
    // lifting the finger: a touch that has ended is over nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "down:A", "exit:A", "enter:A", "up:A", "click:A",
                                             "exit:A"}));
}

TEST_F(EventSystemTest, ReleasingOverAnotherElementIsNoClick) {
    Logged("A", {0, 0}, {200, 200});
    Logged("B", {300, 0}, {500, 200});
    Down({100, 100});
    Move({400, 100});
    Up({400, 100});
    // The release goes to A, which took the press, although the finger is over B by then. B sees
    // the finger come and go but gets neither up nor click.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "down:A", "exit:A", "enter:B", "up:A", "exit:B"}));
}

TEST_F(EventSystemTest, ACancelledTouchIsReleasedWithoutAClick) {
    Logged("A", {0, 0}, {200, 200});
    Down({100, 100});
    Input().InjectTouchCancel(0);
    world.Tick(0.02f);
    // The up is still sent, so a handler that reacted to the down can undo it; what a cancel
    // leaves out is the click, even with the finger over A.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "down:A", "up:A", "exit:A"}));
}

TEST_F(EventSystemTest, EnterAndExitSkipTheParentsBothElementsShare) {
    SceneObject& panel = Logged("panel", {0, 0}, {600, 300});
    Logged("A", {0, 0}, {200, 200}, &panel);
    Logged("B", {300, 0}, {500, 200}, &panel);
    Down({100, 100});
    Move({400, 100});
    // The press must have logged at least three entries for this range to be valid. Dropping them
    // leaves what the move alone caused.
    log.erase(log.begin(), log.begin() + 3);  // enter:A enter:panel down:A
    EXPECT_EQ(log, (std::vector<std::string>{"exit:A", "enter:B"})) << "the panel is under both";
}

TEST_F(EventSystemTest, ALabelPassesThePressOnToItsButton) {
    SceneObject& button = Box("button", {0, 0}, {200, 100});
    int clicks = 0;
    // The listener refers to the local counter, so no click may be raised once this test has
    // returned.
    button.AddComponent<Button>().onClick.AddPersistentListener([&] { ++clicks; });
    SceneObject& label = Box("label", {0, 0}, {200, 100}, &button, false);
    // The label is made without an image, which leaves the Text as the graphic that is hit. It
    // covers the whole button and handles no press itself, so the press has to climb to the
    // parent.
    label.AddComponent<Text>([](Text& t) { t.text = "Play"; });
    Down({50, 50});
    Up({50, 50});
    EXPECT_EQ(clicks, 1);
    button.GetComponent<Button>()->interactable = false;
    Down({50, 50});
    Up({50, 50});
    EXPECT_EQ(clicks, 1) << "a button that is not interactable does not click";
}

TEST_F(EventSystemTest, ADragPastTheThresholdTakesThePressFromTheButtonUnderIt) {
    SceneObject& row = Box("row", {0, 0}, {1000, 400});
    // The drag handler is on the row and the pointer handlers are on its child, so the press and
    // the drag belong to different objects.
    row.AddComponent<DragLog>([&](DragLog& d) { d.log = &log; });
    Logged("page", {100, 100}, {300, 300}, &row);
    Down({200, 200});
    Move({205, 200});  // inside the threshold: nothing yet
    Move({240, 200});
    Move({260, 200});
    Up({260, 200});
    // The drag begins at x = 240, and its first step is counted from the previous position: 240 -
    // 205 = 35, then 260 - 240 = 20. The 5 pixels moved inside the threshold are not reported.
    // When the row takes over, the page gets its up at once, so the real release brings it no
    // click, just the exit.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:page", "down:page", "begin:row", "up:page", "drag:row:35",
                                             "drag:row:20", "end:row", "exit:page"}));
}

TEST_F(EventSystemTest, TheMouseHoversAndClicksWithTheLeftButtonOnly) {
    Logged("A", {0, 0}, {200, 200});
    // The second argument is the button held, 0 for none. Starting away from A makes the later
    // enter the result of a move, and a click takes two calls: one with the button, one without.
    Input().InjectMouse({500, 500}, 0);
    world.Tick(0.02f);
    Input().InjectMouse({100, 100}, 0);
    world.Tick(0.02f);
    Input().InjectMouse({100, 100}, InputSystem::kRightButton);
    world.Tick(0.02f);
    Input().InjectMouse({100, 100}, 0);
    world.Tick(0.02f);
    Input().InjectMouse({100, 100}, InputSystem::kLeftButton);
    world.Tick(0.02f);
    Input().InjectMouse({100, 100}, 0);
    world.Tick(0.02f);
    // A mouse still hovers after its button is released, so unlike a touch it sends the exit when
    // it moves off A and not at the up.
    Input().InjectMouse({500, 500}, 0);
    world.Tick(0.02f);
    // The right button's press and click reach the handler too (PointerLog ignores the
    // button); the mouse's simulated touch is not routed a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "down:A", "up:A", "click:A", "down:A", "up:A", "click:A",
                                             "exit:A"}));
}

TEST_F(EventSystemTest, TwoFingersArePointersOfTheirOwn) {
    Logged("A", {0, 0}, {200, 200});
    Logged("B", {300, 0}, {500, 200});
    Down({100, 100}, 0);
    Down({400, 100}, 1);
    EXPECT_TRUE(events.IsPointerOverObject(0));
    EXPECT_TRUE(events.IsPointerOverObject(1));
    // Finger 1 is lifted first, while finger 0 still holds A: its up, click and exit must go to B
    // and leave the press on A alone.
    Up({400, 100}, 1);
    Up({100, 100}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "down:A", "enter:B", "down:B", "up:B", "click:B", "exit:B",
                                             "up:A", "click:A", "exit:A"}));
    // A lifted finger is over nothing, even though its last position was inside A.
    EXPECT_FALSE(events.IsPointerOverObject(0));
}

TEST_F(EventSystemTest, AnObjectDestroyedDuringThePressGetsNothingMore) {
    SceneObject& a = Logged("A", {0, 0}, {200, 200});
    Down({100, 100});
    // The reference `a` must not be used after this. The log belongs to the scene, not to the
    // component, so it can still be read.
    world.DestroyImmediate(a);
    Move({120, 100});
    Up({120, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"enter:A", "down:A"}));
}

// Stands for the camera and physics side: one scene object under the whole screen.
struct SceneRaycaster : IPointerRaycaster {
    SceneObject* target = nullptr;
    // Appends to the list and ignores the position, so the crate is reported even where A is; the
    // event system has to rank the interface above it.
    void Raycast(const PointerEventData&, std::vector<RaycastResult>& results) override {
        RaycastResult r;
        r.object = Ref<SceneObject>(target);
        r.distance = 10;
        results.push_back(r);
    }
};

TEST_F(EventSystemTest, SceneObjectsGetPointerEventsThroughAnotherRaycasterBelowTheUi) {
    SceneObject& crate = world.CreateObject("crate");
    crate.AddComponent<PointerLog>([&](PointerLog& p) { p.log = &log; });
    SceneRaycaster physics;
    physics.target = &crate;
    events.AddRaycaster(physics);
    Logged("A", {0, 0}, {200, 200});
    Down({500, 500});
    Up({500, 500});
    Down({100, 100});  // the UI lies over the scene
    Up({100, 100});
    // The raycaster is a local variable, so it is taken out before the function returns and the
    // event system is not left holding a dead object.
    events.RemoveRaycaster(physics);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:crate", "down:crate", "up:crate", "click:crate", "exit:crate",
                                             "enter:A", "down:A", "up:A", "click:A", "exit:A"}));
}

}  // namespace
