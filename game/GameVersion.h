#pragma once

namespace game {
// The game's version, shown in logs and the settings panel.
inline constexpr const char* kVersion = "0.1.0";
const char* Version();
}  // namespace game
