/*
 * Reads the flag at each call; with no condition set, negate makes the answer true.
 */
#include "game/ui/SubSettingConditionBoolVariableController.h"

#include "game/framework/BoolVariable.h"

namespace game {

bool SubSettingConditionBoolVariableController::ShowSetting() {
    const bool value = condition && condition->Value();
    return negate ? !value : value;
}

}  // namespace game
