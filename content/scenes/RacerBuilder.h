#pragma once
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class Transform;
class World;
}  // namespace engine

namespace content {

struct RaceArt;
struct RaceAssets;
class Tuning;

// Builds racers with the racer component set: locomotion, eating, effects, the standings
// record and its finish hook, plus the player's steering and eating hooks or a computer
// racer's steering and name. Values come from the tuning file; the player's colour from the
// palette.
class RacerBuilder {
public:
    static engine::SceneObject& Player(engine::World& world, const RaceAssets& assets, const RaceArt& art,
                                       const Tuning& tuning, const engine::Vec3& start, engine::Color colour);
    static engine::SceneObject& Computer(engine::World& world, engine::Transform& parent, int index,
                                         const RaceAssets& assets, const RaceArt& art, const Tuning& tuning,
                                         engine::SceneObject& player);
};

}  // namespace content
