#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {
class World;
}

namespace game {

// A line of the development overlay, in world space.
struct DebugLine {
    engine::Vec3 start{0};
    engine::Vec3 end{0};
    engine::Color color;
    float expiresAt = 0;  // scaled world time, seconds
    int frame = 0;        // frame it was added in: it is shown in that frame at least
};

// The world's list of debug lines, for a renderer or a tool to show; nothing in the game
// reads it. A line stays for its duration of scaled time, and for the frame it was added
// in when the duration is 0. Get it with world.System<DebugLines>().
class DebugLines : public engine::WorldSystem {
public:
    explicit DebugLines(engine::World& world);

    // duration: seconds of scaled time; 0 for this frame only.
    void Add(engine::Vec3 start, engine::Vec3 end, engine::Color color, float duration);
    const std::vector<DebugLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }

    // Drops the lines whose time is over, before LateUpdate and drawing.
    void AfterUpdate() override;

private:
    engine::World* world_;
    std::vector<DebugLine> lines_;
};

}  // namespace game
