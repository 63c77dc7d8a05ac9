/*
 * Finds a graphic's rectangle and canvas by component lookup on each call, keeping no pointer that
 * reparenting could make stale.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return Owner().GetComponentInParent<Canvas>(true); }

}  // namespace engine
