#pragma once
#include <string>

#include "game/framework/DebugAssetModifier.h"
#include "game/framework/FloatVariable.h"

namespace game {

// A debug row for a float, with a text field. "2.5" and "2,5" both read as 2.5 whatever the
// device's language (NumberText::ParseFloat has the whole rule).
class DebugAssetFloatModifier : public DebugAssetModifier<float, FloatVariable> {
protected:
    void OnValueChange(const std::string& value) override;
    std::string ValueText(const float& value) const override;
};

}  // namespace game
