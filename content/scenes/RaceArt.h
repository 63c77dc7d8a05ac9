#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class AnimatorController;
class Material;
class Mesh;
class World;
}  // namespace engine

namespace content {

// The look of the race, made by the game itself: meshes, materials and the animator
// controllers that make the racers' and items' animator parameters visible. Shared by
// every copy that uses them, so the renderer can draw like objects together.
struct RaceArt {
    std::shared_ptr<engine::Mesh> racerBody;   // round body with the "fat" blend shape
    std::shared_ptr<engine::Mesh> eye;
    std::shared_ptr<engine::Mesh> food;
    std::shared_ptr<engine::Mesh> coin;
    std::shared_ptr<engine::Mesh> crown;
    std::shared_ptr<engine::Mesh> post;        // checkpoint and finish posts
    std::shared_ptr<engine::Mesh> banner;      // checkpoint and finish cross bars
    std::shared_ptr<engine::Material> white;   // vertex colours only
    std::shared_ptr<engine::Material> racerPlayer;
    std::shared_ptr<engine::Material> dark;
    std::vector<std::shared_ptr<engine::Material>> foods;  // a few snack colours
    std::shared_ptr<engine::Material> gold;
    std::shared_ptr<engine::Material> checkpoint;
    std::shared_ptr<engine::Material> finish;
    std::shared_ptr<engine::Material> fart;
    std::shared_ptr<engine::Material> splash;
    const engine::AnimatorController* racerAnimator = nullptr;
    const engine::AnimatorController* foodAnimator = nullptr;
    const engine::AnimatorController* coinAnimator = nullptr;

    // Made once per world.
    static const RaceArt& Of(engine::World& world);
};

}  // namespace content
