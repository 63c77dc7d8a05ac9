/*
 * Resolves both ends anew at each Render and copies their positions into a two-point line, so the
 * line follows moving objects and changed variables.
 */
#include "game/feedback/BasicLineRenderer.h"

#include "game/framework/SceneObjectVariable.h"
#include "game/util/TransformExtensions.h"

namespace game {

namespace {
// The flag alone picks the source: with useVariable set, an unset or empty variable gives null and
// does not fall back to the direct reference.
engine::SceneObject* End(bool useVariable, SceneObjectVariable* variable, const engine::Ref<engine::SceneObject>& direct) {
    if (useVariable) return variable ? variable->Value().Get() : nullptr;
    return direct.Get();
}
}  // namespace

engine::LineRenderer* BasicLineRenderer::CurrentLineRenderer() {
    return TransformExtensions::CachedComponent(GetTransform(), lineRenderer);
}

void BasicLineRenderer::Render() {
    engine::LineRenderer* line = CurrentLineRenderer();
    engine::SceneObject* from = End(useVariableForBegin, beginVariable, begin);
    engine::SceneObject* to = End(useVariableForEnd, endVariable, end);
    // Leaves the line's points as they were last set; drawing resumes once both ends resolve.
    if (!line || !from || !to) return;
    if (line->PositionCount() != 2) line->SetPositionCount(2);  // once: no allocation per frame
    line->SetPosition(0, from->GetTransform().Position());
    line->SetPosition(1, to->GetTransform().Position());
}

}  // namespace game
