#pragma once
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

class UIRectExtensions {
public:
    UIRectExtensions() = delete;

    // The element's rectangle (x, y, width, height) in world units, centred on its world
    // position and sized by its lossy scale: for an element of a screen-space canvas, its
    // rectangle in screen pixels (elements with a centred pivot).
    static engine::Rect ToScreenSpace(const engine::RectTransform& t);
};

}  // namespace game
