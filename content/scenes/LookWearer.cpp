#include "content/scenes/LookWearer.h"

#include "content/scenes/LookMeshes.h"
#include "content/scenes/RacerLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/race/AIsController.h"

namespace content {

using namespace engine;

namespace {
const std::string kNone;
const std::shared_ptr<Mesh> kNoMesh;
}  // namespace

LookWearer& LookWearer::AddTo(SceneObject& root, const RacerLook& racer) {
    return root.AddComponent<LookWearer>([&](LookWearer& l) {
        l.body = racer.skin;
        l.crown = racer.crown;
        if (racer.crown) l.crownHeight = racer.crown->GetTransform().LocalPosition().y;
    });
}

const LookWearer::Made& LookWearer::MadeFor(const LookData& look) {
    for (const Made& m : made_)
        if (m.id == look.id) return m;
    Made m;
    m.id = look.id;
    m.mesh = std::make_shared<Mesh>(LookMeshes::Dressed(look, &m.tint));
    m.colour = {look.body.r, look.body.g, look.body.b, 1};
    m.headwear = LookMeshes::HeadwearHeight(look);
    made_.push_back(std::move(m));
    return made_.back();
}

void LookWearer::Wear(const LookData& look) {
    const Made& m = MadeFor(look);
    worn_ = static_cast<int>(&m - made_.data());
    if (SkinnedMeshRenderer* skin = body.Get()) {
        skin->mesh = m.mesh;
        // The racer's material is its own (RacerBuilder): its colour is no other racer's.
        if (const auto& material = skin->SharedMaterial()) material->SetColor(m.tint);
    }
    if (SceneObject* c = crown.Get()) {
        Vec3 at = c->GetTransform().LocalPosition();
        at.y = crownHeight + m.headwear;
        c->GetTransform().SetLocalPosition(at);
    }
    if (game::AIsController* ais = computers.Get()) ais->KeepClearOf(m.colour);
}

const std::string& LookWearer::Worn() const { return worn_ < 0 ? kNone : made_[static_cast<std::size_t>(worn_)].id; }

const std::shared_ptr<Mesh>& LookWearer::WornMesh() const {
    return worn_ < 0 ? kNoMesh : made_[static_cast<std::size_t>(worn_)].mesh;
}

}  // namespace content
