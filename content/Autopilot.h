#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
class SceneObject;
class World;
}  // namespace engine

namespace game {
class CharacterMoveController;
class FoodController;
class PlayerMoveController;
}

namespace content {

struct RaceAssets;
struct RaceSceneRefs;

// How a bot plays a race, each like a kind of real player. Every style taps to start and
// taps the claim button at the finish; they differ in the race.
enum class PlayStyle {
    AUTOPILOT,  // steers toward a point ahead on the course and picks up food on the way
    IDLE,       // never touches the screen during the race
    RESTLESS,   // puts a finger down, drags it about and lifts it at random
    ONE_SIDED,  // drags a little to one side and holds the finger there, again after every fall
};
// "autopilot", "idle", "restless", "one-sided"
const char* PlayStyleName(PlayStyle style);
std::optional<PlayStyle> ParsePlayStyle(const std::string& name);
const std::vector<PlayStyle>& AllPlayStyles();

// Plays the race scene through the same path a finger takes: taps to start, holds a finger
// down and drags it sideways to steer, lets go while the racer floats after a fall, and taps
// the claim button at the finish. Call Step once per frame, before World::Tick.
class Autopilot {
public:
    explicit Autopilot(engine::World& world, PlayStyle style = PlayStyle::AUTOPILOT, unsigned seed = 1);
    void Step(float dt);

    // While set, the finish waits: the claim button is not tapped (the others still racing
    // can finish first).
    bool holdClaim = false;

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
    void SteerRestless(float dt);
    void SteerOneSided();
    // The player's racer while it is racing; null while it floats after a fall.
    engine::SceneObject* RacingPlayer();
    // The player's parts read every frame, kept for that player (looked up again while one
    // is missing): a lookup by a base class costs a dynamic_cast per component.
    struct PlayerParts {
        engine::Ref<engine::SceneObject> of;
        engine::Ref<game::CharacterMoveController> move;
        engine::Ref<engine::Rigidbody> body;
        engine::Ref<game::PlayerMoveController> steer;
    };
    PlayerParts& Parts(engine::SceneObject& player);
    void RefreshFood();
    // The race scene's assets and references, looked up by name once: they last as long as
    // the world.
    RaceAssets& Assets();
    const RaceSceneRefs& Refs();
    bool AimAtFood(float along, const engine::Vec3& from, engine::Vec3& target) const;

    engine::World* world_;
    RaceAssets* assets_ = nullptr;
    const RaceSceneRefs* refs_ = nullptr;
    PlayStyle style_;
    std::minstd_rand random_;  // the bot's own: the game's draws stay as they are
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
    PlayerParts parts_;
    float restlessTarget_ = 0.5f;  // viewport x the restless finger is heading for
    float oneSidedOffset_ = 0.07f; // viewport width the one-sided drag holds (sign: side)
};

}  // namespace content
