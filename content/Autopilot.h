#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class FoodController;
}

namespace content {

// Plays the race scene through the same path a finger takes: taps to start, holds a finger
// down and drags it sideways to steer toward a point ahead on the course, lets go while the
// racer floats after a fall, and taps the claim button at the finish. Call Step once per
// frame, before World::Tick.
class Autopilot {
public:
    explicit Autopilot(engine::World& world);
    void Step(float dt);

    float lookAhead = 9;        // metres along the course to aim at
    float menuWait = 1.0f;      // seconds in the menu before tapping
    float claimWait = 0.8f;     // seconds at the finish before claiming
    float snackReach = 3.5f;    // metres sideways the pilot goes out of its way for food

private:
    void Press(engine::Vec2 viewport);
    void Move(engine::Vec2 viewport);
    void Release();
    void Tap(engine::Vec2 screenPixels);
    void Steer();
    void RefreshFood();
    bool AimAtFood(float along, const engine::Vec3& from, engine::Vec3& target) const;

    engine::World* world_;
    bool fingerDown_ = false;
    engine::Vec2 finger_{0.5f, 0.3f};   // viewport
    float headingAtPress_ = 0;           // degrees, the racer's heading when the finger went down
    float stateTime_ = 0;
    const void* lastState_ = nullptr;
    int tapFrames_ = 0;                  // frames left before a tap's finger lifts
    engine::Vec2 tapAt_{0};
    bool claimed_ = false;
    // Food of the current level with its distance along the course, found once per level.
    struct Snack {
        engine::Ref<game::FoodController> food;
        float along;
    };
    std::vector<Snack> snacks_;
    const engine::SceneObject* snacksLevel_ = nullptr;
};

}  // namespace content
