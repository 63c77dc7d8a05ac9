#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/race/PositionData.h"

namespace game {

class RacerController;

// A computer racer's identity: the name over its head and in the standings, and its colour.
class AIController : public engine::Component {
public:
    engine::Ref<engine::Text> textMesh;                       // label showing the name
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;    // the body, coloured per racer
    engine::Ref<RacerController> racerController;             // the standings record

    // Names, colours and places the racer. Missing wired parts are skipped.
    void Init(const std::string& newName, const engine::Color& newColor, const PositionData& positionData);
    // The same, keeping the body's colour (when there is no colour to give).
    void Init(const std::string& newName, const PositionData& positionData);
    // Gives the body another colour, name and place kept.
    void Recolour(const engine::Color& newColor);

private:
    void ShowName(const std::string& newName);
    void Place(const PositionData& positionData);
};

}  // namespace game
