#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite drawn in the element's rectangle, tinted by `color`. With no sprite it is a
// plain rectangle of `color`.
class Image final : public Graphic {
public:
    enum class Type { SIMPLE, SLICED, TILED, FILLED };
    enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL_90, RADIAL_180, RADIAL_360 };

    const Sprite* sprite = nullptr;
    Type type = Type::SIMPLE;
    FillMethod fillMethod = FillMethod::RADIAL_360;
    float fillAmount = 1.0f;     // FILLED: 0..1 of the picture shown (clamped when drawn)
    int fillOrigin = 0;          // FILLED: the edge or corner the fill starts from
    bool fillClockwise = true;   // FILLED radial
    bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching

    // The part of the element's local rectangle the picture covers: all of it, or with
    // preserveAspect the largest centred rectangle of the sprite's shape.
    engine::Rect DrawRect() const;
    // Gives the element the sprite's size in pixels.
    void SetNativeSize();
};

}  // namespace engine
