/*
 * Moves the game between states held as asset references and compared by address. Each transition
 * tests the current state through In before it writes through SetValue, so a call from an
 * unsuitable state changes nothing and notifies nobody.
 */
#include "game/framework/GlobalStateVariable.h"

#include "engine/core/Error.h"
#include "game/framework/IntVariable.h"

namespace game {

// An empty value matches nothing, not even a null `state`, so an unassigned state asset never
// counts as current.
bool GlobalStateVariable::In(const GlobalStateTypeVariable* state) const {
    return Value() && Value().Get() == state;
}

bool GlobalStateVariable::Is(GlobalStateType type) const {
    switch (type) {
        case GlobalStateType::MENU: return In(menuType);
        case GlobalStateType::IN_GAME: return In(inGameType);
        case GlobalStateType::SUBLEVEL_TRANSITION: return In(subLevelTransitionType);
        case GlobalStateType::FINISH: return In(finishType);
        case GlobalStateType::GAME_OVER: return In(gameOverType);
    }
    // Reached only by a number outside the enum, such as a cast 7.
    return false;
}

void GlobalStateVariable::Initialize() {
    if (!In(menuType)) SetValue(menuType);
}

void GlobalStateVariable::StartGame() {
    if (In(menuType)) SetValue(inGameType);
}

void GlobalStateVariable::FinishSubLevel() {
    if (!In(inGameType)) return;
    if (!useSubLevels) {
        SetValue(finishType);
        return;
    }
    // Thrown before any write, so the state is still inGameType afterwards.
    if (!nbSubLevels || !currentSubLevel) throw engine::Error("No sub-level variables found on " + Name());
    // Strict equality: a current sub-level past the count still goes to the transition.
    SetValue(currentSubLevel->Value() == nbSubLevels->Value() ? finishType : subLevelTransitionType);
}

void GlobalStateVariable::LeaveSubLevelTransition() {
    if (In(subLevelTransitionType)) SetValue(menuBetweenSubLevels ? menuType : inGameType);
}

void GlobalStateVariable::Fail() {
    if (In(inGameType)) SetValue(gameOverType);
}

void GlobalStateVariable::LeaveFinish() {
    if (In(finishType)) SetValue(menuType);
}

void GlobalStateVariable::LeaveGameOver() {
    if (In(gameOverType)) SetValue(menuType);
}

}  // namespace game
