#include "game/framework/DebugAssetIntModifier.h"

#include "engine/core/Log.h"
#include "game/framework/NumberText.h"

namespace game {

void DebugAssetIntModifier::OnValueChange(const std::string& value) {
    int parsed = 0;
    if (!NumberText::ParseInt(value, parsed)) {
        // The panel keeps the typed text; the tester sees the refusal in the log.
        engine::Log::Error(variable->Name() + ": \"" + value + "\" is not an integer.");
        return;
    }
    variable->SetValue(parsed);
}

std::string DebugAssetIntModifier::ValueText(const int& value) const { return std::to_string(value); }

}  // namespace game
