/*
 * Drives the global state variable through its operations and checks where each one leads. A table
 * lists a start state, an operation, the sub-level settings and the expected target, and one
 * parameterised test runs each row in a fresh world. StateMachine supplies the assets, translates
 * enum values to assets and operations to calls, and counts change notifications. The remaining
 * tests cover what a row cannot express: reloading, an empty value, absent sub-level variables and
 * a whole run from menu to menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/framework/GlobalStateVariable.h"
#include "game/framework/IntVariable.h"

using namespace engine;
using namespace game;

namespace {

using S = GlobalStateType;
// Lets a table row name an operation as plain data; StateMachine::Run turns it into the call.
enum class Op { Initialize, StartGame, FinishSubLevel, LeaveSubLevelTransition, Fail, LeaveFinish, LeaveGameOver };

const char* OpName(Op op) {
    switch (op) {
        case Op::Initialize: return "Initialize";
        case Op::StartGame: return "StartGame";
        case Op::FinishSubLevel: return "FinishSubLevel";
        case Op::LeaveSubLevelTransition: return "LeaveSubLevelTransition";
        case Op::Fail: return "Fail";
        case Op::LeaveFinish: return "LeaveFinish";
        case Op::LeaveGameOver: return "LeaveGameOver";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new operation lacks a case.
    return "?";
}

const char* StateName(S s) {
    switch (s) {
        case S::MENU: return "MENU";
        case S::IN_GAME: return "IN_GAME";
        case S::SUBLEVEL_TRANSITION: return "SUBLEVEL_TRANSITION";
        case S::FINISH: return "FINISH";
        case S::GAME_OVER: return "GAME_OVER";
    }
    return "?";
}

// The five state assets and the variable, wired as the authors would.
struct StateMachine {
    // The order of the members matters: the sub-level variables and the types must exist before
    // the state, whose setup reads them. The lambdas keep a pointer to this object, so it has to
    // stay where it was built.
    World& world;
    IntVariable& nbSubLevels = world.CreateAsset<IntVariable>("NbSubLevels");
    IntVariable& currentSubLevel = world.CreateAsset<IntVariable>("CurrentSubLevel");
    // Type() indexes this array with the enum value, so the order must follow GlobalStateType.
    // Finish sits at index 3, for example, so S::FINISH must convert to 3.
    GlobalStateTypeVariable* types[5] = {
        &world.CreateAsset<GlobalStateTypeVariable>("Menu"),
        &world.CreateAsset<GlobalStateTypeVariable>("InGame"),
        &world.CreateAsset<GlobalStateTypeVariable>("SubLevelTransition"),
        &world.CreateAsset<GlobalStateTypeVariable>("Finish"),
        &world.CreateAsset<GlobalStateTypeVariable>("GameOver"),
    };
    GlobalStateVariable& state = world.CreateAsset<GlobalStateVariable>("GlobalState", [this](GlobalStateVariable& v) {
        v.menuType = types[0];
        v.inGameType = types[1];
        v.subLevelTransitionType = types[2];
        v.finishType = types[3];
        v.gameOverType = types[4];
        v.initialValue = types[0];
        v.nbSubLevels = &nbSubLevels;
        v.currentSubLevel = &currentSubLevel;
    });
    int notifications = 0;

    explicit StateMachine(World& w) : world(w) {
        // Registered in the constructor body, when the counter has already been set to zero. The
        // object's own address serves as the key, so a test can add a second callback under
        // another key.
        state.AddOnChangeCallback(this, [this] { ++notifications; });
    }
    GlobalStateTypeVariable* Type(S s) const { return types[static_cast<int>(s)]; }
    void Run(Op op) {
        switch (op) {
            case Op::Initialize: state.Initialize(); break;
            case Op::StartGame: state.StartGame(); break;
            case Op::FinishSubLevel: state.FinishSubLevel(); break;
            case Op::LeaveSubLevelTransition: state.LeaveSubLevelTransition(); break;
            case Op::Fail: state.Fail(); break;
            case Op::LeaveFinish: state.LeaveFinish(); break;
            case Op::LeaveGameOver: state.LeaveGameOver(); break;
        }
    }
};

// One row of the table. The fields after the target have defaults, so a row spells out the
// sub-level settings only where they matter.
struct Transition {
    S from;
    Op op;
    S to;  // equal to `from` when the operation is ignored
    bool useSubLevels = false;
    int current = 0, count = 0;
    bool menuBetweenSubLevels = false;
};

// Builds the test name, which must be unique within the suite and made of letters, digits and
// underscores. Leaving InGame with sub-levels at 2 of 3 gives "IN_GAME_FinishSubLevel_Sub2of3".
std::string Describe(const Transition& t) {
    std::string s = std::string(StateName(t.from)) + "_" + OpName(t.op);
    // Nonzero numbers are named even with sub-levels off. Otherwise the row with 2 of 3 and no
    // sub-levels would get the same name as the plain FinishSubLevel row.
    if (t.useSubLevels || t.current || t.count)
        s += (t.useSubLevels ? "_Sub" : "_NoSub") + std::to_string(t.current) + "of" + std::to_string(t.count);
    if (t.menuBetweenSubLevels) s += "_MenuBetween";
    return s;
}

struct GlobalStateTransitionTest : ::testing::TestWithParam<Transition> {};

TEST_P(GlobalStateTransitionTest, GoesToItsTargetOrDoesNothing) {
    const Transition& t = GetParam();
    World world;
    StateMachine m(world);
    m.state.useSubLevels = t.useSubLevels;
    m.state.menuBetweenSubLevels = t.menuBetweenSubLevels;
    m.currentSubLevel.SetValue(t.current);
    m.nbSubLevels.SetValue(t.count);
    m.state.SetValue(m.Type(t.from));
    m.state.SetValue(m.Type(t.from));  // PreviousValue = from as well, to see an ignored call keep it
    // The assignments above may notify as well, so the count starts again just before the
    // operation.
    m.notifications = 0;

    m.Run(t.op);

    EXPECT_EQ(m.state.Value().Get(), m.Type(t.to));
    // Holds in both cases: a real transition moves the start state into the previous value, and an
    // ignored call leaves the start state that the second assignment put there.
    EXPECT_EQ(m.state.PreviousValue().Get(), m.Type(t.from));
    // An ignored operation must not assign the current state again, as even a silent pass through
    // the setter is to be avoided by its listeners.
    EXPECT_EQ(m.notifications, t.to == t.from ? 0 : 1);
}

// The trailing values are useSubLevels, current, count and menuBetweenSubLevels. A row ending in
// "true, 0, 0, true" thus has sub-levels on, both numbers at zero and the menu shown between
// sub-levels.
const Transition kTransitions[] = {
    // Initialize: from anything but MENU.
    {S::MENU, Op::Initialize, S::MENU},
    {S::IN_GAME, Op::Initialize, S::MENU},
    {S::SUBLEVEL_TRANSITION, Op::Initialize, S::MENU},
    {S::FINISH, Op::Initialize, S::MENU},
    {S::GAME_OVER, Op::Initialize, S::MENU},
    // StartGame: MENU only.
    {S::MENU, Op::StartGame, S::IN_GAME},
    {S::IN_GAME, Op::StartGame, S::IN_GAME},
    {S::SUBLEVEL_TRANSITION, Op::StartGame, S::SUBLEVEL_TRANSITION},
    {S::FINISH, Op::StartGame, S::FINISH},
    {S::GAME_OVER, Op::StartGame, S::GAME_OVER},
    // FinishSubLevel: IN_GAME only; with sub-levels, FINISH only on the last one exactly.
    {S::IN_GAME, Op::FinishSubLevel, S::FINISH},
    {S::IN_GAME, Op::FinishSubLevel, S::FINISH, false, 2, 3},
    {S::IN_GAME, Op::FinishSubLevel, S::SUBLEVEL_TRANSITION, true, 2, 3},
    {S::IN_GAME, Op::FinishSubLevel, S::FINISH, true, 3, 3},
    {S::IN_GAME, Op::FinishSubLevel, S::SUBLEVEL_TRANSITION, true, 4, 3},
    {S::MENU, Op::FinishSubLevel, S::MENU},
    {S::SUBLEVEL_TRANSITION, Op::FinishSubLevel, S::SUBLEVEL_TRANSITION, true, 3, 3},
    {S::FINISH, Op::FinishSubLevel, S::FINISH},
    {S::GAME_OVER, Op::FinishSubLevel, S::GAME_OVER},
    // LeaveSubLevelTransition: SUBLEVEL_TRANSITION only.
    {S::SUBLEVEL_TRANSITION, Op::LeaveSubLevelTransition, S::IN_GAME, true},
    {S::SUBLEVEL_TRANSITION, Op::LeaveSubLevelTransition, S::MENU, true, 0, 0, true},
    {S::MENU, Op::LeaveSubLevelTransition, S::MENU, true, 0, 0, true},
    {S::IN_GAME, Op::LeaveSubLevelTransition, S::IN_GAME, true},
    {S::FINISH, Op::LeaveSubLevelTransition, S::FINISH, true, 0, 0, true},
    // Fail: IN_GAME only.
    {S::IN_GAME, Op::Fail, S::GAME_OVER},
    {S::MENU, Op::Fail, S::MENU},
    {S::SUBLEVEL_TRANSITION, Op::Fail, S::SUBLEVEL_TRANSITION},
    {S::FINISH, Op::Fail, S::FINISH},
    {S::GAME_OVER, Op::Fail, S::GAME_OVER},
    // LeaveFinish and LeaveGameOver: their own state only.
    {S::FINISH, Op::LeaveFinish, S::MENU},
    {S::GAME_OVER, Op::LeaveFinish, S::GAME_OVER},
    {S::IN_GAME, Op::LeaveFinish, S::IN_GAME},
    {S::GAME_OVER, Op::LeaveGameOver, S::MENU},
    {S::FINISH, Op::LeaveGameOver, S::FINISH},
    {S::MENU, Op::LeaveGameOver, S::MENU},
};

// The names come from Describe, and the test library refuses to run a suite in which two rows
// share a name.
INSTANTIATE_TEST_SUITE_P(Table, GlobalStateTransitionTest, ::testing::ValuesIn(kTransitions),
                         [](const auto& info) { return Describe(info.param); });

// The world is declared first because the state machine keeps a reference to it and creates its
// assets there.
struct GlobalStateVariableTest : ::testing::Test {
    World world;
    StateMachine m{world};
};

TEST_F(GlobalStateVariableTest, EnablingResetsToTheInitialState) {
    EXPECT_EQ(m.state.Value().Get(), m.Type(S::MENU));
    // Moves away from Menu first, since otherwise the reload would have nothing to reset and the
    // check would prove nothing.
    m.state.StartGame();
    world.ReloadAsset(m.state);
    EXPECT_EQ(m.state.Value().Get(), m.Type(S::MENU));
}

TEST_F(GlobalStateVariableTest, InitializeFromAnEmptyValueGoesToMenu) {
    // An empty value is not Menu, so Initialize must act on it as on any other state, and the
    // empty value then becomes the previous one.
    m.state.SetValue(nullptr);
    m.notifications = 0;
    m.state.Initialize();
    EXPECT_EQ(m.state.Value().Get(), m.Type(S::MENU));
    EXPECT_FALSE(m.state.PreviousValue());
    EXPECT_EQ(m.notifications, 1);
}

TEST_F(GlobalStateVariableTest, IsNamesOnlyTheCurrentState) {
    const S all[] = {S::MENU, S::IN_GAME, S::SUBLEVEL_TRANSITION, S::FINISH, S::GAME_OVER};
    for (S current : all) {
        m.state.SetValue(m.Type(current));
        for (S asked : all) EXPECT_EQ(m.state.Is(asked), asked == current) << StateName(current) << " " << StateName(asked);
        // The number 7 matches none of the five states, so the answer must be false whatever the
        // current state is.
        EXPECT_FALSE(m.state.Is(static_cast<GlobalStateType>(7)));
    }
    m.state.SetValue(nullptr);
    // With no current state, no question may be answered with yes, and asking must not fail
    // either.
    for (S asked : all) EXPECT_FALSE(m.state.Is(asked)) << "empty state: " << StateName(asked);
}

TEST_F(GlobalStateVariableTest, SubLevelVariablesAreOnlyReadWithSubLevels) {
    m.state.nbSubLevels = nullptr;
    m.state.currentSubLevel = nullptr;
    m.state.StartGame();
    // Sub-levels are still off, so this goes straight to Finish although both variables are null.
    m.state.FinishSubLevel();
    EXPECT_TRUE(m.state.Is(S::FINISH));
    EXPECT_EQ(m.state.NbSubLevels(), nullptr);

    // Returns from Finish to Menu. Without it StartGame would be ignored, and FinishSubLevel would
    // then do nothing instead of reaching the missing variables.
    m.state.Initialize();
    m.state.StartGame();
    m.state.useSubLevels = true;
    try {
        m.state.FinishSubLevel();
        FAIL() << "expected an error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No sub-level variables found on GlobalState");
    }
    // The error comes before any assignment, so the game is still in the state it had.
    EXPECT_TRUE(m.state.Is(S::IN_GAME));
}

TEST_F(GlobalStateVariableTest, AFullRunWithSubLevels) {
    m.state.useSubLevels = true;
    m.nbSubLevels.SetValue(2);
    m.currentSubLevel.SetValue(1);
    std::vector<std::string> seen;
    // Keyed by the address of the list, apart from the counter's callback. It reads the value
    // during the notification, so the new state must already be in place by then.
    m.state.AddOnChangeCallback(&seen, [&] { seen.push_back(m.state.Value()->Name()); });
    m.state.StartGame();
    // Sub-level 1 of 2 is not the last, so this leads to the transition.
    m.state.FinishSubLevel();
    m.state.Fail();  // no way out of the transition but its own
    m.state.LeaveSubLevelTransition();
    // The state variable does not advance the sub-level itself. With 2 of 2 the next
    // FinishSubLevel ends in Finish.
    m.currentSubLevel.Add(1);
    m.state.FinishSubLevel();
    m.state.LeaveFinish();
    EXPECT_EQ(seen, (std::vector<std::string>{"InGame", "SubLevelTransition", "InGame", "Finish", "Menu"}));
}

}  // namespace
