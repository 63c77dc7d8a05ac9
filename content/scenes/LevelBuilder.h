#pragma once
#include <memory>

#include "content/LevelData.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
class Template;
class World;
}  // namespace engine

namespace content {

struct RaceArt;
struct RaceAssets;
class Tuning;

// Turns a level file into a level template: the course curves, islands on the ground layer
// with water between them, food, coins, checkpoints in course order, the end point and the
// finish trigger, under a root carrying the LevelController.
class LevelBuilder {
public:
    // The finish trigger, in the finish gate's frame (metres across, up, along the course): far
    // wider than any island and taller than any flight, so that a racer crosses the finish on
    // whatever side, at whatever height it passes it. It stands just above the body of a racer
    // whose feet are at the height of a fall: a racer floating in the sea on the line has not
    // crossed it.
    static constexpr engine::Vec3 kFinishTriggerSize{40, 240, 3};

    static const engine::Template& MakeTemplate(engine::World& world, const LevelData& level, const RaceAssets& assets,
                                                const RaceArt& art, const Tuning& tuning);
    // One island: a grass top and rock sides following curve 0 from run.from to run.to.
    static std::shared_ptr<engine::Mesh> IslandMesh(const LevelData& level, const GroundRun& run);
    // How the island is drawn (its collider stays IslandMesh): the same grass top, a darker
    // grass lip over earth sides with a band of rock, the sides running on down into the
    // sea at height `seaSurface`, and a line of foam round the island where they meet it.
    static std::shared_ptr<engine::Mesh> IslandLook(const LevelData& level, const GroundRun& run, float seaSurface);
};

}  // namespace content
