#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its element's rectangle: the base of images and text labels.
// A disabled graphic is neither drawn nor hit by pointers.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};   // multiplies what is drawn; alpha 0 is invisible but still hit
    bool raycastTarget = true;  // pointers can land on it

    // The RectTransform on this object (null if it has none).
    RectTransform* GetRectTransform() const;
    // The canvas this graphic is drawn on: the nearest one above it.
    Canvas* GetCanvas() const;

    Graphic() { ++changes_; }
    ~Graphic() override { ++changes_; }
    // Shown or hidden, with its object or by itself (a subclass that overrides these calls
    // them): the canvas's list of graphics is gathered again.
    void OnEnable() override { ++changes_; }
    void OnDisable() override { ++changes_; }
    // Bumped whenever a graphic comes, goes, or is shown or hidden.
    static unsigned Changes() { return changes_; }

private:
    static inline unsigned changes_ = 0;
};

}  // namespace engine
