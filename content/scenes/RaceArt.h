#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class AnimatorController;
class Material;
class Mesh;
class Sprite;
class World;
}  // namespace engine

namespace content {

// The look of the race, made by the game itself: meshes, materials and the animator
// controllers that make the racers' and items' animator parameters visible. Shared by
// every copy that uses them, so the renderer can draw like objects together.
struct RaceArt {
    std::shared_ptr<engine::Mesh> racerBody;   // round body, ears and tail, with the "fat" blend shape
    std::shared_ptr<engine::Mesh> racerEyes;
    std::shared_ptr<engine::Mesh> racerMouth;
    std::shared_ptr<engine::Mesh> racerHand;
    std::shared_ptr<engine::Mesh> racerFoot;
    std::vector<std::shared_ptr<engine::Mesh>> foodMeshes;  // burger, doughnut, cake, apple
    std::vector<std::shared_ptr<engine::Mesh>> sceneryMeshes;  // by the course: tree, palm, lollipop, lantern
    std::shared_ptr<engine::Mesh> coin;
    std::shared_ptr<engine::Mesh> crown;
    std::shared_ptr<engine::Mesh> checkpointPost;
    std::shared_ptr<engine::Mesh> checkpointBanner;
    std::shared_ptr<engine::Mesh> finishPost;
    std::shared_ptr<engine::Mesh> finishBanner;
    std::shared_ptr<engine::Material> white;   // vertex colours only
    std::shared_ptr<engine::Material> racerPlayer;
    std::shared_ptr<engine::Material> dark;
    std::vector<std::shared_ptr<engine::Material>> foods;  // the snacks' colours, for their crumbs
    std::shared_ptr<engine::Material> gold;
    std::shared_ptr<engine::Material> checkpoint;
    std::shared_ptr<engine::Material> finish;
    std::shared_ptr<engine::Material> fart;
    std::shared_ptr<engine::Material> splash;
    std::shared_ptr<engine::Material> dust;
    std::shared_ptr<engine::Material> crumbs;
    // The interface's pictures: a round coin, a gear button, rounded buttons and panels
    // (white, tinted by their images' colours).
    const engine::Sprite* coinIcon = nullptr;
    const engine::Sprite* gearIcon = nullptr;
    const engine::Sprite* button = nullptr;
    const engine::Sprite* panel = nullptr;
    const engine::Sprite* dot = nullptr;  // a round badge: the shop button's new look
    const engine::AnimatorController* pulseAnimator = nullptr;  // a prompt's gentle pulse
    const engine::AnimatorController* racerAnimator = nullptr;
    const engine::AnimatorController* racerVisualAnimator = nullptr;  // "pop" and the blink
    const engine::AnimatorController* foodAnimator = nullptr;
    const engine::AnimatorController* coinAnimator = nullptr;

    // Made once per world.
    static const RaceArt& Of(engine::World& world);
};

}  // namespace content
