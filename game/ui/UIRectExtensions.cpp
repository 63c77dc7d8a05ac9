/*
 * Builds a rectangle from position and scale, without applying the element's own rotation.
 */
#include "game/ui/UIRectExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Rect UIRectExtensions::ToScreenSpace(const engine::RectTransform& t) {
    const engine::Transform& transform = t.GetTransform();
    const engine::Vec3 lossy = transform.LossyScale();
    const engine::Rect r = t.Rect();
    const engine::Vec2 size{r.width * lossy.x, r.height * lossy.y};
    const engine::Vec3 p = transform.Position();
    // A 100 by 40 element scaled by 2 at (500, 300) gets corner (400, 260).
    const engine::Vec2 corner = engine::Vec2(p.x, p.y) - size * 0.5f;
    return {corner.x, corner.y, size.x, size.y};
}

}  // namespace game
