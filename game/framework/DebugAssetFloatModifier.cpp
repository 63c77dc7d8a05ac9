#include "game/framework/DebugAssetFloatModifier.h"

#include "engine/core/Log.h"
#include "game/framework/NumberText.h"

namespace game {

void DebugAssetFloatModifier::OnValueChange(const std::string& value) {
    float parsed = 0;
    if (!NumberText::ParseFloat(value, parsed)) {
        // The panel keeps the typed text; the tester sees the refusal in the log.
        engine::Log::Error(variable->Name() + ": \"" + value + "\" is not a number.");
        return;
    }
    variable->SetValue(parsed);
}

std::string DebugAssetFloatModifier::ValueText(const float& value) const { return NumberText::General(value); }

}  // namespace game
