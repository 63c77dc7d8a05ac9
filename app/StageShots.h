#pragma once
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace app {

// Pictures of the stages of the first race (menu.png, settings.png with the settings column
// open early in the race, race.png, finish.png) into a folder, each taken once the stage has
// settled; and of moments of whichever race shows them first: flight.png (the player farting
// in flight over the sea, the island it will land on in view), splash.png (a racer landing in
// the sea, in view), claim.png (the reward's coins flying to the counter) and silhouette.png
// (the player's racer behind a computer racer, showing through it); and, on a level that has
// one, platform.png (a moving platform out over the sea, near the player), which the series does
// not wait for. Call Update after every frame. A picture that cannot be
// written ends the series: the shooter has told why, once.
class StageShots {
public:
    using Shoot = std::function<bool(const std::string& path)>;
    StageShots(std::string folder, Shoot shoot) : folder_(std::move(folder)), shoot_(std::move(shoot)) {}
    // Makes the folder (nothing to do without one); false with the reason when it cannot be.
    bool Prepare(std::string* error) const;
    void Update(engine::World& world, float dt);
    bool Done() const;
    // No splash has been seen yet (the autopilot seldom falls where the camera looks).
    bool NeedsSplash() const { return !folder_.empty() && !failed_ && !momentTaken_[kSplash]; }
    // shop.png: the shop opened from the menu on the look after the one worn, the player's
    // racer wearing it; `frame` steps one frame. Back in the menu when it is done.
    void ShootShop(engine::World& world, const std::function<void()>& frame);

private:
    std::string folder_;
    Shoot shoot_;
    const void* state_ = nullptr;
    float inState_ = 0;
    static constexpr int kStages = 4;
    int taken_ = 0;  // stages written, in order: menu, settings, race, finish
    bool settingsOpened_ = false;
    static constexpr int kMoments = 5;
    static constexpr int kSplash = 1;    // the index of splash.png among the moments
    static constexpr int kPlatform = 4;  // and of platform.png, which not every level shows
    float held_[kMoments] = {};        // seconds each moment has lasted so far
    bool momentTaken_[kMoments] = {};
    bool failed_ = false;  // a picture could not be written: no more are tried
    void UpdateMoments(engine::World& world, float dt);
};

}  // namespace app
