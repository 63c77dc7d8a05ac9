/*
 * Builds a small world with five state types, one state variable and one listener, then drives the
 * variable through a fixed list of transitions. The world is ticked once after each transition,
 * and messages are printed as states are entered and left. The exit status tells whether the walk
 * ended at the menu.
 */
#include "FrameworkDemo.h"

#include <cstdio>

#include "engine/core/World.h"
#include "game/framework/GlobalStateTypeListener.h"

namespace app {

using namespace game;

int RunFrameworkDemo() {
    engine::World world;
    GlobalStateTypeVariable* states[5];
    const char* names[5] = {"Menu", "InGame", "SubLevelTransition", "Finish", "GameOver"};
    // The order matters: the setup below picks each type by its index here, from 0 for Menu to 4
    // for GameOver.
    for (int i = 0; i < 5; ++i) states[i] = &world.CreateAsset<GlobalStateTypeVariable>(names[i]);
    auto& state = world.CreateAsset<GlobalStateVariable>("GlobalState", [&](GlobalStateVariable& s) {
        s.initialValue = states[4];
        s.logOnChange = true;
        s.menuType = states[0];
        s.inGameType = states[1];
        s.subLevelTransitionType = states[2];
        s.finishType = states[3];
        s.gameOverType = states[4];
    });

    world.CreateObject("StateListener").AddComponent<GlobalStateTypeListener>([&](GlobalStateTypeListener& l) {
        l.state = &state;
        l.callbacks.emplace();
        // Only the first four types get callbacks; GameOver, the initial value, is entered and
        // left without a line.
        for (int i = 0; i < 4; ++i) {
            GlobalStateCallbacks entry;
            entry.type = states[i];
            entry.onEnterCallbackDelayed.emplace();
            const char* name = names[i];
            // The lambdas copy the pointer, not the loop's variable; it points to a string
            // literal, so it stays valid after the loop.
            entry.onEnterCallbackDelayed->callbackEvent.AddPersistentListener(
                [name] { std::printf("  entered %s\n", name); });
            entry.onLeaveCallbackDelayed.emplace();
            entry.onLeaveCallbackDelayed->callbackEvent.AddPersistentListener(
                [name] { std::printf("  left %s\n", name); });
            l.callbacks->push_back(std::move(entry));
        }
    });
    world.Tick(1.0f / 120);  // the listener joins the state before its first update

    struct Step {
        const char* what;
        void (GlobalStateVariable::*transition)();
    };
    // LeaveFinish appears twice: first during the race, where it should change nothing, then after
    // FinishSubLevel, where it leads on.
    const Step walk[] = {
        {"Initialize", &GlobalStateVariable::Initialize},   {"StartGame", &GlobalStateVariable::StartGame},
        {"LeaveFinish (ignored: not at the finish)", &GlobalStateVariable::LeaveFinish},
        {"FinishSubLevel", &GlobalStateVariable::FinishSubLevel}, {"LeaveFinish", &GlobalStateVariable::LeaveFinish},
    };
    for (const Step& step : walk) {
        std::printf("%s\n", step.what);
        (state.*step.transition)();
        std::fflush(stdout);
        world.Tick(1.0f / 120);
    }
    bool backAtMenu = state.Is(GlobalStateType::MENU);
    std::printf("Back at the menu: %s\n", backAtMenu ? "yes" : "no");
    return backAtMenu ? 0 : 1;
}

}  // namespace app
