/*
 * Works out where an image's sprite lies in its element and can size the element to the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

engine::Rect Image::DrawRect() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    engine::Rect r = rt->Rect();
    // Without a sprite, or with an empty side on either shape, there is no ratio to keep, so the
    // full rectangle is used.
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    const float spriteAspect = sprite->rect.width / sprite->rect.height;
    const float rectAspect = r.width / r.height;
    engine::Rect out = r;
    // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1: the width stays 100 and the
    // height becomes 50. The pivot shares out the 50 left over, so 0.5 centres the picture and 0
    // leaves y unchanged.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * rt->Pivot().y;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * rt->Pivot().x;
    }
    return out;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite) return;
    rt->SetAnchors(rt->AnchorMin(), rt->AnchorMin());
    rt->SetSizeDelta(sprite->Size());
}

}  // namespace engine
