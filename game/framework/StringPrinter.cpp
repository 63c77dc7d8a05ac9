/*
 * Passes each text unchanged to the log at info level.
 */
#include "game/framework/StringPrinter.h"

#include "engine/core/Log.h"

namespace game {

void StringPrinter::Print(const std::string& str) { engine::Log::Info(str); }

}  // namespace game
