#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::BEGAN: return "BEGAN";
        case TouchPhase::MOVED: return "MOVED";
        case TouchPhase::STATIONARY: return "STATIONARY";
        case TouchPhase::ENDED: return "ENDED";
        case TouchPhase::CANCELED: return "CANCELED";
    }
    // Reached only for a value outside the listed phases, so an unexpected phase shows up in the
    // compared text.
    return "?";
}

// Writes what a component sees of the touches and the left button during Update, e.g.
// "3:MOVED(5,0) down" for finger 3 that moved by (5, 0) while the left button went down.
struct Probe : Component {
    std::vector<std::string>* frames = nullptr;
    void Update() override {
        std::string s;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            if (!s.empty()) s += ' ';
            s += std::to_string(t.fingerId) + ":" + PhaseName(t.phase);
            if (t.deltaPosition != Vec2(0))
                s.append("(").append(std::to_string(int(t.deltaPosition.x))).append(",").append(std::to_string(int(t.deltaPosition.y))).append(")");
        }
        if (Input::GetMouseButtonDown(0)) s += " down";
        if (Input::GetMouseButtonUp(0)) s += " up";
        frames->push_back(s.empty() ? "-" : s);
    }
};

struct InputSystemTest : ::testing::Test {
    World world;
    std::vector<std::string> frames;
    InputSystem& input = world.System<InputSystem>();
    void SetUp() override {
        world.CreateObject("probe").AddComponent<Probe>([&](Probe& p) { p.frames = &frames; });
    }
    // Runs one frame per entry: its injections first, then the tick.
    void Run(const std::vector<std::function<void(InputSystem&)>>& perFrame) {
        for (auto& inject : perFrame) {
            // A null entry stands for a frame in which nothing is injected.
            if (inject) inject(input);
            world.Tick(0.02f);
        }
    }
};

using Inject = std::function<void(InputSystem&)>;

struct PhaseCase {
    const char* name;
    // Needs as many entries as `seen`: every entry causes one tick, and every tick yields one
    // string.
    std::vector<Inject> frames;
    std::vector<std::string> seen;
};

TEST_F(InputSystemTest, TouchPhasesFollowTheInjectedEventsFrameByFrame) {
    const Vec2 p(100, 200);
    const std::vector<PhaseCase> cases = {
        {"down, hold, move, lift",
         {[&](InputSystem& in) { in.InjectTouchDown(3, p); }, nullptr,
          [&](InputSystem& in) { in.InjectTouchMove(3, p + Vec2(5, 0)); },
          [&](InputSystem& in) { in.InjectTouchUp(3, p + Vec2(5, 0)); }, nullptr},
         {"3:BEGAN", "3:STATIONARY", "3:MOVED(5,0)", "3:ENDED", "-"}},
        {"a move back to where the frame began is stationary",
         {[&](InputSystem& in) { in.InjectTouchDown(1, p); },
          [&](InputSystem& in) {
              // Movement is the net change over the frame. Going out by (4, 4) and back leaves
              // zero, so the touch counts as stationary.
              in.InjectTouchMove(1, p + Vec2(4, 4));
              in.InjectTouchMove(1, p);
          }},
         {"1:BEGAN", "1:STATIONARY"}},
        {"moves within one frame add up",
         {[&](InputSystem& in) { in.InjectTouchDown(1, p); },
          [&](InputSystem& in) {
              // Injected positions are absolute. The steps are (2, 0) and then (5, 3), which makes
              // (7, 3) for the frame.
              in.InjectTouchMove(1, p + Vec2(2, 0));
              in.InjectTouchMove(1, p + Vec2(7, 3));
          }},
         {"1:BEGAN", "1:MOVED(7,3)"}},
        {"a tap between two frames still shows BEGAN for a whole frame",
         {[&](InputSystem& in) {
              // Both events arrive before one tick, but a touch shows one phase per frame, so the
              // lift is held over to the next frame.
              in.InjectTouchDown(0, p);
              in.InjectTouchUp(0, p);
          },
          nullptr, nullptr},
         {"0:BEGAN", "0:ENDED", "-"}},
        {"two fingers keep their own phases; a lifted one leaves the other",
         {[&](InputSystem& in) { in.InjectTouchDown(0, p); },
          [&](InputSystem& in) { in.InjectTouchDown(1, p); },
          [&](InputSystem& in) { in.InjectTouchUp(0, p); }, nullptr},
         {"0:BEGAN", "0:STATIONARY 1:BEGAN", "0:ENDED 1:STATIONARY", "1:STATIONARY"}},
        {"cancelled touches end like lifted ones",
         {[&](InputSystem& in) { in.InjectTouchDown(2, p); }, [&](InputSystem& in) { in.CancelAllTouches(); },
          nullptr},
         {"2:BEGAN", "2:CANCELED", "-"}},
        {"moves and lifts of unknown fingers are ignored",
         {[&](InputSystem& in) {
             // Finger 9 never went down, so neither event may create a touch or raise an error.
             in.InjectTouchMove(9, p);
             in.InjectTouchUp(9, p);
         }},
         {"-"}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, because a case can end with a finger still down, as the
        // two-finger one does, and that touch would appear in the next. The fixture's own world is
        // still alive, so Input must answer for the world being ticked.
        World w;
        InputSystem& in = w.System<InputSystem>();
        std::vector<std::string> seen;
        w.CreateObject("probe").AddComponent<Probe>([&](Probe& pr) { pr.frames = &seen; });
        for (auto& inject : c.frames) {
            if (inject) inject(in);
            w.Tick(0.02f);
        }
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(InputSystemTest, TheMouseActsAsTheFirstTouchOnADesktop) {
    const Vec2 p(10, 20);
    // Each call gives the position and the complete set of held buttons, so passing 0 releases the
    // left one. The simulated touch has finger id -1, apart from the ids injected for real
    // fingers. The release repeats the last position, so ENDED carries no movement.
    Run({[&](InputSystem& in) { in.InjectMouse(p, InputSystem::kLeftButton); },
         [&](InputSystem& in) { in.InjectMouse(p + Vec2(3, 0), InputSystem::kLeftButton); },
         [&](InputSystem& in) { in.InjectMouse(p + Vec2(3, 0), 0); }, nullptr});
    EXPECT_EQ(frames, (std::vector<std::string>{"-1:BEGAN down", "-1:MOVED(3,0)", "-1:ENDED up", "-"}));
    EXPECT_TRUE(input.MousePresent());
    EXPECT_EQ(input.MousePosition(), p + Vec2(3, 0));
}

TEST_F(InputSystemTest, WithoutTouchSimulationTheMouseIsOnlyAMouse) {
    // Set before the first injection, so the press does not start a touch. The strings below then
    // hold only button text, with its leading space.
    input.simulateTouchWithMouse = false;
    Run({[&](InputSystem& in) { in.InjectMouse(Vec2(1, 1), InputSystem::kLeftButton); },
         [&](InputSystem& in) { in.InjectMouse(Vec2(1, 1), 0); }});
    EXPECT_EQ(frames, (std::vector<std::string>{" down", " up"}));
}

TEST_F(InputSystemTest, AClickWithinOneFrameIsSeenDownThenUp) {
    Run({[&](InputSystem& in) {
             // Press and release reach the system before the same tick. The release is held over
             // by one frame for the button and the simulated touch alike; otherwise the click
             // would be lost or show both edges at once.
             in.InjectMouse(Vec2(5, 5), InputSystem::kLeftButton);
             in.InjectMouse(Vec2(5, 5), 0);
         },
         nullptr, nullptr});
    EXPECT_EQ(frames, (std::vector<std::string>{"-1:BEGAN down", "-1:ENDED up", "-"}));
}

TEST_F(InputSystemTest, ButtonsAndKeysAreDownAndUpForExactlyOneFrame) {
    // Injection takes a button constant, while the queries below take an index, where 1 is the
    // right button.
    input.InjectMouse(Vec2(0), InputSystem::kRightButton);
    input.InjectKey(KeyCode::F1, true);
    world.Tick(0.02f);
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(input.GetKey(KeyCode::F1));
    // Nothing is injected for this frame: the down edge must disappear while the held state stays.
    world.Tick(0.02f);
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::F1));
    EXPECT_TRUE(input.GetKey(KeyCode::F1));
    // The release gives one frame with GetKeyUp true and GetKey already false, and the tick after
    // it clears the edge.
    input.InjectKey(KeyCode::F1, false);
    world.Tick(0.02f);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::F1));
    EXPECT_FALSE(input.GetKey(KeyCode::F1));
    world.Tick(0.02f);
    EXPECT_FALSE(input.GetKeyUp(KeyCode::F1));
}

TEST_F(InputSystemTest, TypedTextLastsOneFrame) {
    input.InjectText("ab");
    // Text injected before the same tick is joined in order, and the following tick starts again
    // from an empty string.
    input.InjectText("c");
    world.Tick(0.02f);
    EXPECT_EQ(input.InputString(), "abc");
    world.Tick(0.02f);
    EXPECT_EQ(input.InputString(), "");
}

TEST_F(InputSystemTest, AFrameNobodyReadsStillUsesUpItsEvents) {
    World quiet;  // no component reads input
    InputSystem& in = quiet.System<InputSystem>();
    in.InjectTouchDown(0, Vec2(1, 1));
    quiet.Tick(0.02f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::BEGAN) << "between ticks the last frame shows";
    // STATIONARY shows that the first tick used up the touch-down, although no component ever
    // asked for it.
    quiet.Tick(0.02f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::STATIONARY);
}

TEST_F(InputSystemTest, InjectedEventsWaitForTheNextFrame) {
    // Completes a frame first, so the injection falls between two frames. It must not alter the
    // finished frame, hence the count of 0 before the next tick.
    world.Tick(0.02f);
    input.InjectTouchDown(0, Vec2(1, 1));
    EXPECT_EQ(input.TouchCount(), 0);
    world.Tick(0.02f);
    EXPECT_EQ(input.TouchCount(), 1);
}

TEST_F(InputSystemTest, ReadingATouchThatIsNotThereIsAnError) {
    // No frame has run yet, so the list is empty and even index 0 is invalid.
    EXPECT_THROW(Input::GetTouch(0), Error);
    input.InjectTouchDown(0, Vec2(1, 1));
    world.Tick(0.02f);
    EXPECT_NO_THROW(Input::GetTouch(0));
    // With one touch, index 1 is the first past the end. Negative indices are rejected as well.
    EXPECT_THROW(Input::GetTouch(1), Error);
    EXPECT_THROW(Input::GetTouch(-1), Error);
}

}  // namespace
