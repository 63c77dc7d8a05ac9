#pragma once
#include <memory>

namespace engine {
class Animator;
class Material;
class SceneObject;
class SkinnedMeshRenderer;
class Transform;
class World;
}  // namespace engine

namespace content {

struct RaceArt;

// The visible racer under a racer's root: a "Visual" container (its own animator: the
// bite's pop and the blink) holding the feet and the "Body" (the tinted skinned body with
// the "fat" shape) with its eyes, mouth and hands. The root's animator moves the parts by
// these names.
struct RacerLook {
    engine::SceneObject* visual = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SkinnedMeshRenderer* skin = nullptr;
    engine::Animator* visualAnimator = nullptr;
    engine::SceneObject* crown = nullptr;  // above the head, inactive until the racer leads

    // The racer's animators pose it only while the camera may see this far around its feet
    // (the racer at its largest, stretched in flight with its arms up, is 3 m tall), or around
    // the line below them down to where the blob shadow its body casts has faded out.
    static constexpr float kSightRadius = 3;
    static constexpr float kSightDrop = 6;
    // An animator of the racer's, posed only while it may be seen.
    static void CullPoseUnseen(engine::Animator& animator);

    static RacerLook Build(engine::World& world, engine::Transform& root, const RaceArt& art,
                           const std::shared_ptr<engine::Material>& look);
    // A victory's burst over the racer: confetti of three colours thrown up and fluttering
    // down, and a warm glow. Every system under the returned object plays on Play.
    static engine::SceneObject& Confetti(engine::World& world, engine::Transform& root);
    static void PlayConfetti(engine::SceneObject& confetti);
};

}  // namespace content
