#pragma once
#include <string>

#include "game/framework/DebugAssetModifier.h"
#include "game/framework/IntVariable.h"

namespace game {

// A debug row for an integer, with a text field: a sign and surrounding blanks are allowed.
class DebugAssetIntModifier : public DebugAssetModifier<int, IntVariable> {
protected:
    void OnValueChange(const std::string& value) override;
    std::string ValueText(const int& value) const override;
};

}  // namespace game
