#pragma once

namespace engine {
class World;
}

namespace content {

struct RaceAssets;
class Tuning;

// What the player hears and feels: a sound for every moment of the race (bites, farts,
// splashes, coins, the result, buttons) that follows the sound switch, haptic pulses on
// bites, falls, coins and the result that follow the vibration switch, and slow motion as
// the player crosses the finish.
class RaceFeedback {
public:
    static void Build(engine::World& world, RaceAssets& assets, const Tuning& tuning);
};

}  // namespace content
