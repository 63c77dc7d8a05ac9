#pragma once
#include "engine/core/Ref.h"
#include "game/framework/GlobalStateType.h"
#include "game/framework/GlobalStateTypeVariable.h"
#include "game/framework/SimpleRegisterableAsset.h"

namespace game {

class IntVariable;

// The global game state: one of five state assets. Each transition acts only from its one
// source state and does nothing at all in any other, so the authors can wire it anywhere.
//
//   | transition              | from                 | to                                          |
//   | Initialize              | anything but MENU    | MENU                                        |
//   | StartGame               | MENU                 | IN_GAME                                     |
//   | FinishSubLevel          | IN_GAME              | FINISH, or SUBLEVEL_TRANSITION while sub-    |
//   |                         |                      | levels remain (current != count)            |
//   | LeaveSubLevelTransition | SUBLEVEL_TRANSITION  | MENU with menuBetweenSubLevels, else IN_GAME |
//   | Fail                    | IN_GAME              | GAME_OVER                                   |
//   | LeaveFinish             | FINISH               | MENU                                        |
//   | LeaveGameOver           | GAME_OVER            | MENU                                        |
class GlobalStateVariable : public SimpleRegisterableAsset<engine::Ref<GlobalStateTypeVariable>> {
public:
    GlobalStateTypeVariable* menuType = nullptr;                // stands for MENU
    GlobalStateTypeVariable* inGameType = nullptr;              // stands for IN_GAME
    GlobalStateTypeVariable* subLevelTransitionType = nullptr;  // stands for SUBLEVEL_TRANSITION
    GlobalStateTypeVariable* finishType = nullptr;              // stands for FINISH
    GlobalStateTypeVariable* gameOverType = nullptr;            // stands for GAME_OVER
    bool useSubLevels = false;              // a level is made of several sub-levels
    IntVariable* nbSubLevels = nullptr;     // sub-levels of the level; needed with useSubLevels
    IntVariable* currentSubLevel = nullptr;  // sub-level being played; needed with useSubLevels
    bool menuBetweenSubLevels = false;      // back to the menu after a sub-level transition

    IntVariable* NbSubLevels() const { return nbSubLevels; }
    IntVariable* CurrentSubLevel() const { return currentSubLevel; }

    // True while Value is the asset that `type` names; false for any other value of `type`.
    bool Is(GlobalStateType type) const;

    void Initialize();
    void StartGame();
    void FinishSubLevel();
    void LeaveSubLevelTransition();
    void Fail();
    void LeaveFinish();
    void LeaveGameOver();

private:
    bool In(const GlobalStateTypeVariable* state) const;
};

}  // namespace game
