#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Sets the scale factor of the canvas on its object, so that one layout serves every
// screen. With SCALE_WITH_SCREEN_SIZE the layout is made for referenceResolution and
// scaled to the screen; matchWidthOrHeight blends, on a logarithmic scale, between fitting
// the width (0) and the height (1), so that halfway between a screen twice as wide and one
// twice as tall gives a scale of 1.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };
    enum class ScreenMatchMode { MATCH_WIDTH_OR_HEIGHT, EXPAND, SHRINK };

    ScaleMode uiScaleMode = ScaleMode::CONSTANT_PIXEL_SIZE;
    float scaleFactor = 1.0f;                  // CONSTANT_PIXEL_SIZE: screen pixels per UI unit
    Vec2 referenceResolution{800.0f, 600.0f};  // SCALE_WITH_SCREEN_SIZE: the layout's size, UI units
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT;
    float matchWidthOrHeight = 0.0f;           // 0 width .. 1 height

    CanvasScaler();
    ~CanvasScaler() override;

    // Screen pixels per UI unit on a screen of `screenSize` pixels.
    float ScaleFactorFor(Vec2 screenSize) const;
    void OnDestroy() override;

private:
    float Compute(Vec2 screenSize) const;

    // The last answer and what it was worked out from (it is asked many times a frame).
    struct Asked {
        ScaleMode mode;
        float scaleFactor;
        Vec2 reference;
        ScreenMatchMode match;
        float matchWidthOrHeight;
        Vec2 screen;
        bool operator==(const Asked&) const = default;
    };
    mutable Asked asked_{};
    mutable float answer_ = 0;
    mutable bool answered_ = false;
};

}  // namespace engine
