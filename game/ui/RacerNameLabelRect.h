#pragma once
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

namespace game {

// The screen rectangle of an element the name labels keep clear of, or of a label, kept
// across frames: it is worked out again only when the element's placement may have changed
// (its transform or one above it moved, or the layout changed), as interface elements and
// a still label mostly do not.
class RacerNameLabelRect {
public:
    const engine::Rect& Of(const engine::RectTransform& rect);

private:
    const engine::RectTransform* rect_ = nullptr;
    unsigned version_ = 0;  // the transform's Version() when the rectangle was worked out
    unsigned epoch_ = 0;    // RectTransform::LayoutEpoch() then
    engine::Rect screen_;
};

}  // namespace game
