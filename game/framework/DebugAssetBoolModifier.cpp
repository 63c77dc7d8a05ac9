/*
 * Converts the row's text to a flag and back.
 */
#include "game/framework/DebugAssetBoolModifier.h"

#include <algorithm>

#include "game/framework/ValueText.h"

namespace game {

void DebugAssetBoolModifier::OnValueChange(const std::string& value) {
    std::string lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    // Every other text writes false: "TRUE" sets the flag, "1" or "true" with a blank clears it.
    variable->SetValue(lower == "true");
}

// Qualified, since the bare name would find this method itself.
std::string DebugAssetBoolModifier::ValueText(const bool& value) const { return game::ValueText(value); }

}  // namespace game
