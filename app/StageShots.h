#pragma once
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace app {

// Pictures of the stages of the first race (menu.png, settings.png with the settings column
// open early in the race, race.png, finish.png) into a folder, each taken once the stage has
// settled. Call Update after every frame.
class StageShots {
public:
    using Shoot = std::function<bool(const std::string& path)>;
    StageShots(std::string folder, Shoot shoot) : folder_(std::move(folder)), shoot_(std::move(shoot)) {}
    void Update(engine::World& world, float dt);
    bool Done() const { return taken_ == kStages; }

private:
    std::string folder_;
    Shoot shoot_;
    const void* state_ = nullptr;
    float inState_ = 0;
    static constexpr int kStages = 4;
    int taken_ = 0;  // stages written, in order: menu, settings, race, finish
    bool settingsOpened_ = false;
};

}  // namespace app
