#pragma once
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace app {

// Pictures of the three stages of the first race (menu.png, race.png, finish.png) into a
// folder, each taken once the stage has settled. Call Update after every frame.
class StageShots {
public:
    using Shoot = std::function<bool(const std::string& path)>;
    StageShots(std::string folder, Shoot shoot) : folder_(std::move(folder)), shoot_(std::move(shoot)) {}
    void Update(engine::World& world, float dt);
    bool Done() const { return taken_ == 3; }

private:
    std::string folder_;
    Shoot shoot_;
    const void* state_ = nullptr;
    float inState_ = 0;
    int taken_ = 0;  // stages written, in order: menu, race, finish
};

}  // namespace app
