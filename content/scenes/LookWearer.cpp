#include "content/scenes/LookWearer.h"

#include "content/scenes/LookMeshes.h"
#include "content/scenes/RaceArt.h"
#include "content/scenes/RacerLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/race/AIsController.h"

namespace content {

using namespace engine;

namespace {
constexpr int kFatShape = 0;
const std::string kNone;
const std::shared_ptr<Mesh> kNoMesh;
}  // namespace

LookWearer& LookWearer::AddTo(World& world, SceneObject& root, const RacerLook& racer, const RaceArt& art) {
    SceneObject& worn = world.CreateObject("LookParts", &racer.body->GetTransform());
    auto& wornSkin = worn.AddComponent<SkinnedMeshRenderer>([&](SkinnedMeshRenderer& s) {
        s.SetSharedMaterial(art.white);
        s.castShadows = false;
    });
    worn.SetActive(false);
    return root.AddComponent<LookWearer>([&](LookWearer& l) {
        l.body = racer.skin;
        l.parts = &wornSkin;
        l.crown = racer.crown;
        if (racer.crown) l.crownHeight = racer.crown->GetTransform().LocalPosition().y;
    });
}

const LookWearer::Made& LookWearer::MadeFor(const LookData& look) {
    for (const Made& m : made_)
        if (m.id == look.id) return m;
    Made m;
    m.id = look.id;
    m.body = std::make_shared<Mesh>(LookMeshes::TintedBody(look, &m.tint));
    if (!look.parts.empty()) m.parts = std::make_shared<Mesh>(LookMeshes::Parts(look));
    m.colour = {look.body.r, look.body.g, look.body.b, 1};
    m.headwear = LookMeshes::HeadwearHeight(look);
    made_.push_back(std::move(m));
    return made_.back();
}

void LookWearer::Wear(const LookData& look) {
    const Made& m = MadeFor(look);
    worn_ = static_cast<int>(&m - made_.data());
    if (SkinnedMeshRenderer* skin = body.Get()) {
        skin->mesh = m.body;
        // The racer's material is its own (RacerBuilder): its colour is no other racer's.
        if (const auto& material = skin->SharedMaterial()) material->SetColor(m.tint);
    }
    if (SkinnedMeshRenderer* worn = parts.Get()) {
        worn->mesh = m.parts;
        worn->Owner().SetActive(m.parts != nullptr);
    }
    auto lift = [&](SceneObject* o, float height) {
        if (!o) return;
        Vec3 at = o->GetTransform().LocalPosition();
        at.y = height + m.headwear;
        o->GetTransform().SetLocalPosition(at);
    };
    lift(crown.Get(), crownHeight);
    lift(nameHolder.Get(), nameHeight);
    if (game::AIsController* ais = computers.Get()) ais->KeepClearOf(m.colour);
    LateUpdate();
}

const std::string& LookWearer::Worn() const { return worn_ < 0 ? kNone : made_[static_cast<std::size_t>(worn_)].id; }

const std::shared_ptr<Mesh>& LookWearer::WornBody() const {
    return worn_ < 0 ? kNoMesh : made_[static_cast<std::size_t>(worn_)].body;
}

const std::shared_ptr<Mesh>& LookWearer::WornParts() const {
    return worn_ < 0 ? kNoMesh : made_[static_cast<std::size_t>(worn_)].parts;
}

void LookWearer::LateUpdate() {
    SkinnedMeshRenderer* skin = body.Get();
    SkinnedMeshRenderer* worn = parts.Get();
    if (skin && worn && worn->mesh) worn->SetBlendShapeWeight(kFatShape, skin->GetBlendShapeWeight(kFatShape));
}

}  // namespace content
