#pragma once
#include <string>

#include "game/framework/DebugAssetModifier.h"
#include "game/framework/FloatVariable.h"

namespace game {

// A debug row for a float, with a text field, read in the device's number culture with "."
// a decimal point in every one: "2.5" is 2.5 everywhere, "1,234" is 1234 or 1.234 by the
// language (NumberText::ParseFloat has the whole rule).
class DebugAssetFloatModifier : public DebugAssetModifier<float, FloatVariable> {
protected:
    void OnValueChange(const std::string& value) override;
    std::string ValueText(const float& value) const override;
};

}  // namespace game
