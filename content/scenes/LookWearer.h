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
class World;
}  // namespace engine

namespace game {
class AIsController;
}

namespace content {

struct RaceArt;
struct RacerLook;

// Dresses the player's racer in a look: its body's mesh and colour, and the one mesh of what
// the look wears ("LookParts", under the body, so that it rides the run, the flight and the
// bite's pop with it, and swells with the belly). What it wears is drawn apart from the body:
// the body shows through whatever hides it, and a scarf's or a pair of glasses' far side,
// hidden by the body itself, must not. A look's meshes are made the first time it is worn and
// kept, so that paging through the shop's looks costs nothing after the first round. The
// player's ring and name label keep the player's colour whatever is worn.
class LookWearer : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> body;   // the racer's body, its material its own
    engine::Ref<engine::SkinnedMeshRenderer> parts;  // what the look wears
    engine::Ref<engine::SceneObject> crown;          // the leader's crown, lifted over a hat
    float crownHeight = 0;                           // the crown's height without headwear
    engine::Ref<engine::SceneObject> nameHolder;     // where the name label stands, lifted with the crown
    float nameHeight = 0;
    engine::Ref<game::AIsController> computers;      // none of them is given the look's colour

    // Puts a wearer on the racer `root` whose visible racer is `racer`, with its "LookParts"
    // under the body; the racer keeps its plain body until the first Wear.
    static LookWearer& AddTo(engine::World& world, engine::SceneObject& root, const RacerLook& racer, const RaceArt& art);

    void Wear(const LookData& look);
    // The id of the look worn; empty before the first Wear.
    const std::string& Worn() const;
    // The meshes of the look worn (null before the first Wear; the parts' null when it
    // wears nothing).
    const std::shared_ptr<engine::Mesh>& WornBody() const;
    const std::shared_ptr<engine::Mesh>& WornParts() const;

    void LateUpdate() override;  // the parts swell as the body does

private:
    struct Made {
        std::string id;
        std::shared_ptr<engine::Mesh> body, parts;
        engine::Color tint, colour;
        float headwear = 0;
    };
    const Made& MadeFor(const LookData& look);

    std::vector<Made> made_;
    int worn_ = -1;  // in made_
};

}  // namespace content
