#pragma once
#include <string>

#include "game/framework/BoolVariable.h"
#include "game/framework/DebugAssetModifier.h"

namespace game {

// A debug row for a flag, usually with a toggle: "true" in any case sets it.
class DebugAssetBoolModifier : public DebugAssetModifier<bool, BoolVariable> {
protected:
    void OnValueChange(const std::string& value) override;
    std::string ValueText(const bool& value) const override;
};

}  // namespace game
