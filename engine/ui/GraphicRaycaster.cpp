/*
 * Tests a screen point against the graphics of each overlay canvas and reports those that contain
 * it. Raycast gathers a canvas's graphics into a reused list, and Contains checks each one's world
 * corners. Hits are appended unsorted; EventSystem orders them.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScene.h"

namespace engine {

namespace {
// Positive when `p` lies to the left of the line from a to b, negative to the right, zero on it.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
}  // namespace

GraphicRaycaster::GraphicRaycaster(UiScene& ui) : ui_(&ui) { graphics_.reserve(256); }

bool GraphicRaycaster::Contains(const Graphic& graphic, Vec2 p) {
    const RectTransform* rt = graphic.GetRectTransform();
    if (!rt) return false;
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // The corners go round the rectangle, so an inside point is on the same side of all four
    // edges; overlay elements are flat on the screen, so depth does not matter.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float s = Cross(Vec2(c[i]), Vec2(c[(i + 1) % 4]), p);
        anyPositive |= s > 0;
        anyNegative |= s < 0;
    }
    // With all corners in one point every cross product is zero, and without this check any point
    // would count as inside.
    const float area = Cross(Vec2(c[0]), Vec2(c[1]), Vec2(c[2]));
    return area != 0 && !(anyPositive && anyNegative);
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    int depth = 0;
    for (Canvas* canvas : ui_->SortedCanvases()) {
        if (canvas->renderMode != Canvas::RenderMode::SCREEN_SPACE_OVERLAY) continue;
        graphics_.clear();
        ui_->CollectGraphics(*canvas, graphics_);
        for (Graphic* g : graphics_) {
            // Counted before the tests and carried on across canvases, so a later graphic has the
            // greater depth: after three graphics on one canvas, the next canvas starts at 4.
            ++depth;
            if (!g->raycastTarget || !Contains(*g, eventData.position)) continue;
            RaycastResult r;
            r.object = Ref<SceneObject>(&g->Owner());
            r.graphic = g;
            r.module = this;
            r.sortingOrder = canvas->sortingOrder;
            r.depth = depth;
            r.worldPosition = Vec3(eventData.position, 0);
            r.screenPosition = eventData.position;
            results.push_back(r);
        }
    }
}

}  // namespace engine
