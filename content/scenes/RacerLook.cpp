#include "content/scenes/RacerLook.h"

#include "content/scenes/CharacterMeshes.h"
#include "content/scenes/RaceArt.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

using namespace engine;

namespace {

constexpr float kBodyHeight = CharacterMeshes::kHalfHeight;  // the body's centre above the feet
constexpr float kCrownHeight = 1.32f;                         // on top of the head, between the ears

// Creates one rigid part with a mesh and material that other racers share. Shadows are off unless
// asked for, and of the parts built here only the crown asks.
SceneObject& Part(World& w, const char* name, Transform& parent, const Vec3& at,
                  const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                  bool castShadows = false) {
    SceneObject& o = w.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<MeshRenderer>([&](MeshRenderer& m) {
        m.mesh = mesh;
        m.SetSharedMaterial(material);
        m.castShadows = castShadows;
    });
    return o;
}

}  // namespace

RacerLook RacerLook::Build(World& w, Transform& root, const RaceArt& art, const std::shared_ptr<Material>& look) {
    RacerLook r;
    r.visual = &w.CreateObject("Visual", &root);
    r.body = &w.CreateObject("Body", &r.visual->GetTransform());
    Transform& body = r.body->GetTransform();
    body.SetLocalPosition({0, kBodyHeight, 0});
    r.skin = &r.body->AddComponent<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& s) {
        s.mesh = art.racerBody;
        s.SetSharedMaterial(look);
    });
    Part(w, "Eyes", body, CharacterMeshes::EyesAt(), art.racerEyes, art.white);
    Part(w, "Mouth", body, CharacterMeshes::MouthAt(), art.racerMouth, art.white);
    Part(w, "HandR", body, CharacterMeshes::ShoulderAt(1), art.racerHand, art.white);
    SceneObject& left = Part(w, "HandL", body, CharacterMeshes::ShoulderAt(-1), art.racerHand, art.white);
    left.GetTransform().SetLocalRotation(math::Euler(0, 180, 0));  // the glove mirrored to the left
    for (float side : {-1.0f, 1.0f}) {
        Vec3 at = CharacterMeshes::FootAt(side) + Vec3(0, kBodyHeight, 0);
        Part(w, side < 0 ? "FootL" : "FootR", r.visual->GetTransform(), at, art.racerFoot, art.white);
    }
    r.visualAnimator = &r.visual->AddComponent<Animator>([&](Animator& a) {
        a.controller = art.racerVisualAnimator;
        CullPoseUnseen(a);
    });

    r.crown = &Part(w, "Crown", root, {0, kCrownHeight, 0}, art.crown, art.white, true);
    r.crown->SetActive(false);
    return r;
}

void RacerLook::CullPoseUnseen(Animator& animator) {
    animator.cullingMode = Animator::CullingMode::CULL_POSE;
    animator.boundsRadius = kSightRadius;
    animator.boundsDrop = kSightDrop;
}

SceneObject& RacerLook::Confetti(World& w, Transform& root) {
    SceneObject& confetti = w.CreateObject("ConfettiFX", &root);
    confetti.GetTransform().SetLocalPosition({0, 2.2f, 0});
    auto burst = [&](const char* name, Color colour, float size, float speed, float lifetime, float gravity, float rate) {
        SceneObject& o = w.CreateObject(name, &confetti.GetTransform());
        o.GetTransform().SetLocalRotation(math::Euler(-90, 0, 0));  // the cone opens upward
        o.AddComponent<ParticleSystem>([&](ParticleSystem& p) {
            p.playOnAwake = false;
            p.looping = false;
            p.duration = 0.5f;
            // At 120 per second for half a second, each paper colour throws about 60 pieces, below
            // the cap of 96.
            p.rateOverTime = rate;
            p.startSpeed = speed;
            p.startSize = size;
            p.startLifetime = lifetime;
            p.gravityModifier = gravity;
            p.shapeAngle = 60;
            p.shapeRadius = 0.3f;
            p.fadeOut = true;
            p.maxParticles = 96;
            p.useUnscaledTime = true;  // a full burst through the finish's slow motion
            p.simulationSpace = ParticleSystem::SimulationSpace::WORLD;
            p.material = std::make_shared<Material>(name);
            p.material->SetColor(colour);
            p.startColor = colour;
        });
    };
    // At 6 per second this emits only about three particles, large, slow and weightless, which
    // form the glow behind the paper.
    burst("Glow", {1.0f, 0.9f, 0.4f, 0.45f}, 3.5f, 0.2f, 1.2f, 0, 6);
    burst("Pink", {1.0f, 0.35f, 0.6f, 1}, 0.22f, 7, 2.4f, 0.35f, 120);
    burst("Yellow", {1.0f, 0.85f, 0.2f, 1}, 0.22f, 7, 2.4f, 0.35f, 120);
    burst("Blue", {0.3f, 0.7f, 1.0f, 1}, 0.22f, 7, 2.4f, 0.35f, 120);
    return confetti;
}

// Finds the systems by walking the children, so another burst added above is played without a
// change here.
void RacerLook::PlayConfetti(SceneObject& confetti) {
    for (ParticleSystem* p : confetti.GetComponentsInChildren<ParticleSystem>()) p->Play();
}

}  // namespace content
