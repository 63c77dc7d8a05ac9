#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace game {

// A colour flicker on hit: the renderer's materials flash to a colour and back a number of
// times. It works on the renderer's own material instances, never on shared materials.
class FlickerRenderer : public engine::Component {
public:
    engine::Color flickerColor{1, 1, 1, 1};
    float nbFlickers = 0;            // visible flashes (a whole number expected)
    float delayBetweenFlickers = 0;  // s of scaled time, a little less than each phase lasts

    bool IsFlickering() const { return isFlickering; }
    int NbFlickersDone() const { return nbFlickersDone; }  // colour switches so far
    const std::vector<std::shared_ptr<engine::Material>>& CurrentMaterials() const { return currentMaterials; }

    // Restarts from the flicker colour, even in the middle of a flicker.
    void Flicker();

    void Start() override;
    void Update() override;

private:
    void SetFlickerColor();
    void SetInitialColors();

    std::vector<std::shared_ptr<engine::Material>> currentMaterials;
    std::vector<engine::Color> initialColors;
    int nbFlickersDone = 0;
    float elapsedTime = 0;
    bool isFlickering = false;
    bool isInitialColor = false;
};

}  // namespace game
