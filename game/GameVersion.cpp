#include "game/GameVersion.h"

namespace game {
const char* Version() { return kVersion; }
}  // namespace game
