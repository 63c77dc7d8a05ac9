#pragma once

namespace game {

// Lets a button of the settings column decide, once at start-up, whether it belongs there.
class ISubSettingConditionController {
public:
    virtual ~ISubSettingConditionController() = default;
    virtual bool ShowSetting() = 0;
};

}  // namespace game
