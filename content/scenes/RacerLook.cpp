#include "content/scenes/RacerLook.h"

#include "content/scenes/CharacterMeshes.h"
#include "content/scenes/RaceArt.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace content {

using namespace engine;

namespace {

constexpr float kBodyHeight = CharacterMeshes::kHalfHeight;  // the body's centre above the feet
constexpr float kCrownHeight = 1.32f;                         // on top of the head, between the ears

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
    r.visualAnimator = &r.visual->AddComponent<Animator>([&](Animator& a) { a.controller = art.racerVisualAnimator; });

    r.crown = &Part(w, "Crown", root, {0, kCrownHeight, 0}, art.crown, art.white, true);
    r.crown->SetActive(false);
    return r;
}

}  // namespace content
