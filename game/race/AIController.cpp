#include "game/race/AIController.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/race/RacerController.h"

namespace game {

void AIController::Init(const std::string& newName, const engine::Color& newColor, const PositionData& positionData) {
    ShowName(newName);
    Recolour(newColor);
    Place(positionData);
}

void AIController::Recolour(const engine::Color& newColor) {
    // The renderer's own copy, so that racers sharing a material do not share a colour.
    if (meshRenderer)
        if (auto material = meshRenderer->GetMaterial()) material->SetColor(newColor);
}

void AIController::Init(const std::string& newName, const PositionData& positionData) {
    ShowName(newName);
    Place(positionData);
}

// Label and standings are written independently, so a racer without a label still gets its name in
// the standings.
void AIController::ShowName(const std::string& newName) {
    if (textMesh) textMesh->text = newName;
    if (racerController) racerController->SetPseudo(newName);
}

void AIController::Place(const PositionData& positionData) {
    GetTransform().SetPositionAndRotation(positionData.position, positionData.rotation);
}

}  // namespace game
