#include "game/ui/RacerNameLabelRect.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/RacerNameLabels.h"

namespace game {

const engine::Rect& RacerNameLabelRect::Of(const engine::RectTransform& rect) {
    const unsigned version = rect.GetTransform().Version();
    const unsigned epoch = engine::RectTransform::LayoutEpoch();
    if (rect_ == &rect && version == version_ && epoch == epoch_) return screen_;
    screen_ = ScreenRect(rect);
    // Read after: placing the element on the way may have moved it.
    rect_ = &rect;
    version_ = rect.GetTransform().Version();
    epoch_ = engine::RectTransform::LayoutEpoch();
    return screen_;
}

}  // namespace game
