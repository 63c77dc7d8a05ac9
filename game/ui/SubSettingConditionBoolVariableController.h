#pragma once
#include "engine/core/Component.h"
#include "game/ui/ISubSettingConditionController.h"

namespace game {

class BoolVariable;

// Shows its button in the settings column when a flag holds (or, negated, when it does not).
class SubSettingConditionBoolVariableController : public engine::Component, public ISubSettingConditionController {
public:
    BoolVariable* condition = nullptr;
    bool negate = false;

    // A missing condition reads as false.
    bool ShowSetting() override;
};

}  // namespace game
