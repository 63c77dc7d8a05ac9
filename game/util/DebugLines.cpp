/*
 * Stamps each line with its expiry time and frame, and sweeps out the expired ones.
 */
#include "game/util/DebugLines.h"

#include <algorithm>

#include "engine/core/World.h"

namespace game {

DebugLines::DebugLines(engine::World& world) : world_(&world) { lines_.reserve(256); }

void DebugLines::Add(engine::Vec3 start, engine::Vec3 end, engine::Color color, float duration) {
    const engine::Time& time = world_->GetTime();
    lines_.push_back({start, end, color, time.CurrentTime() + duration, time.FrameCount()});
}

void DebugLines::AfterUpdate() {
    const engine::Time& time = world_->GetTime();
    const float now = time.CurrentTime();
    const int frame = time.FrameCount();
    // With a duration of 0 the time test already passes in the same frame, so the frame test alone
    // keeps the line.
    std::erase_if(lines_,
                  [now, frame](const DebugLine& l) { return l.frame != frame && now >= l.expiresAt; });
}

}  // namespace game
