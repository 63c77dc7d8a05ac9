#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler;
class RectTransform;

// The root of a UI tree. A screen-space overlay canvas covers the screen: its world space is
// screen pixels (origin bottom left), its rectangle is the screen divided by the scale
// factor, and it draws over the 3D scene. A world-space canvas is placed like any object and
// keeps the rectangle it was given. Canvases with a higher sortingOrder draw on top.
// A RectTransform is added to the object if it has none.
class Canvas final : public Component {
public:
    enum class RenderMode { SCREEN_SPACE_OVERLAY, WORLD_SPACE };

    RenderMode renderMode = RenderMode::SCREEN_SPACE_OVERLAY;
    int sortingOrder = 0;

    // Screen pixels per UI unit: the canvas scaler's, else 1.
    float ScaleFactor() const;
    // True unless a canvas sits above this one (a nested canvas is part of its parent's tree).
    bool IsRootCanvas() const;
    RectTransform& GetRectTransform() const;

    // Fits an overlay canvas to the current screen and scale; cheap when nothing changed.
    void Refresh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const CanvasScaler* Scaler() const;

    RectTransform* rect_ = nullptr;
    mutable const CanvasScaler* scaler_ = nullptr;
    mutable unsigned scalerLookVersion_ = ~0u;
    Vec2 fittedScreen_{-1};
    float fittedScale_ = -1;
    bool refreshing_ = false;
};

}  // namespace engine
