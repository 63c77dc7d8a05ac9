#pragma once
#include <vector>

#include "engine/ui/IPointerRaycaster.h"

namespace engine {

class Graphic;
class UiScene;

// Hits the raycast-target graphics of the overlay canvases under a screen point.
class GraphicRaycaster final : public IPointerRaycaster {
public:
    explicit GraphicRaycaster(UiScene& ui);

    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
    // Overlay canvases are drawn over the scene, so they are hit first.
    int Priority() const override { return kOverlayPriority; }

    // True when the screen point lies inside the graphic's rectangle (edges included).
    static bool Contains(const Graphic& graphic, Vec2 screenPoint);

    static constexpr int kOverlayPriority = 1000;

private:
    UiScene* ui_;
    std::vector<Graphic*> graphics_;
};

}  // namespace engine
