#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/LookData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Mesh;
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {
class AIsController;
}

namespace content {

struct RacerLook;

// Dresses the player's racer in a look: its body becomes the look's one mesh (the painted
// body and everything it wears, LookMeshes::Dressed), so that what it wears rides the run, the
// flight and the bite's pop with the body, swells with the belly and costs no draw of its own.
// A look's mesh is made the first time it is worn and kept, so that paging through the shop's
// looks costs nothing after the first round. The player's ring and name label keep the
// player's colour whatever is worn.
class LookWearer : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> body;  // the racer's body, its material its own
    engine::Ref<engine::SceneObject> crown;         // the leader's crown, lifted over a hat
    float crownHeight = 0;                          // the crown's height without headwear
    engine::Ref<game::AIsController> computers;     // none of them is given the look's colour

    // Puts a wearer on the racer `root` whose visible racer is `racer`; it wears nothing
    // (the racer keeps its plain body) until the first Wear.
    static LookWearer& AddTo(engine::SceneObject& root, const RacerLook& racer);

    void Wear(const LookData& look);
    // The id of the look worn; empty before the first Wear.
    const std::string& Worn() const;
    // The mesh of the look worn; null before the first Wear.
    const std::shared_ptr<engine::Mesh>& WornMesh() const;

private:
    struct Made {
        std::string id;
        std::shared_ptr<engine::Mesh> mesh;
        engine::Color tint, colour;
        float headwear = 0;
    };
    const Made& MadeFor(const LookData& look);

    std::vector<Made> made_;
    int worn_ = -1;  // in made_
};

}  // namespace content
