/*
 * Development aids without state of their own: the point marker goes to the current world's
 * DebugLines, the null check to the log.
 */
#include "game/util/DebugUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/util/DebugLines.h"

namespace game {

void DebugUtils::DrawPoint(engine::Vec3 position, engine::Color color, float duration) {
    DebugLines& lines = engine::World::Current().System<DebugLines>();
    const engine::Vec3 axes[] = {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // Runs from one unit before the point to one after it: for x = 3, from 2 to 4.
    for (const engine::Vec3& axis : axes) lines.Add(position - axis, position + axis, color, duration);
}

void DebugUtils::PrintNull(const void* o) { engine::Log::Info(o ? "not null" : "null"); }

}  // namespace game
