/*
 * Computes the scale factor and keeps the last answer with its inputs, so edits to the public
 * fields take effect on the next call without notice. Creation and destruction move the components
 * version, which makes Canvas drop its cached scaler pointer.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

CanvasScaler::CanvasScaler() { RectTransform::NoteComponentsChanged(); }
CanvasScaler::~CanvasScaler() { RectTransform::NoteComponentsChanged(); }
void CanvasScaler::OnDestroy() { RectTransform::NoteComponentsChanged(); }

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
    const Asked now{uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight, screen};
    if (!answered_ || !(now == asked_)) {
        asked_ = now;
        answer_ = Compute(screen);
        answered_ = true;
    }
    return answer_;
}

float CanvasScaler::Compute(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::CONSTANT_PIXEL_SIZE) return scaleFactor;
    // Zero or negative sizes would break the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float w = screen.x / referenceResolution.x;
    const float h = screen.y / referenceResolution.y;
    // For an 800x600 reference on a 1600x600 screen, w is 2 and h is 1: EXPAND gives 1, SHRINK 2,
    // and a match of 0.5 about 1.41.
    switch (screenMatchMode) {
        case ScreenMatchMode::EXPAND: return std::min(w, h);
        case ScreenMatchMode::SHRINK: return std::max(w, h);
        case ScreenMatchMode::MATCH_WIDTH_OR_HEIGHT: break;
    }
    // Blending the logarithms treats "twice as big" and "half as big" alike.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logAverage = std::log2(w) + (std::log2(h) - std::log2(w)) * match;
    return std::exp2(logAverage);
}

}  // namespace engine
