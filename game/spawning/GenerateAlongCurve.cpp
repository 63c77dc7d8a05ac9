/*
 * Places copies of the templates in rotation along a curve, each turned to the curve's tangent.
 * Start and Test both go through Generate but differ in the parent: this object at start,
 * editorParent after a Clear. Without deleteEditorOnStart, Start leaves the previews alone and
 * generates nothing.
 */
#include "game/spawning/GenerateAlongCurve.h"

#include "engine/core/Error.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/ScenePath.h"
#include "game/util/QuaternionExtensions.h"
#include "game/util/TransformExtensions.h"

namespace game {

void GenerateAlongCurve::Start() {
    if (!deleteEditorOnStart) return;
    if (editorParent) GetWorld().Destroy(*editorParent);
    Generate(GetTransform());
}

void GenerateAlongCurve::Test() {
    if (!editorParent) throw engine::Error("No editor parent found on " + ScenePath(Owner()));
    Clear();
    Generate(editorParent->GetTransform());
}

void GenerateAlongCurve::Clear() {
    if (!editorParent) return;
    for (engine::Transform* child : TransformExtensions::GetFirstChildren(editorParent->GetTransform(), false))
        GetWorld().DestroyImmediate(child->Owner());
}

void GenerateAlongCurve::Generate(engine::Transform& parent) {
    if (distanceBetweenEach <= 0) throw engine::Error("Distance between each must be > 0");
    if (!curveMath) throw engine::Error("No curve found on " + ScenePath(Owner()));
    const float length = curveMath->Length();
    // Written as a negation so that a NaN length returns here as well.
    if (!(length > 0)) return;
    if (templates.empty()) throw engine::Error("No template to place along the curve on " + ScenePath(Owner()));
    float distance = 0;
    std::size_t index = 0;
    // With length 10 and spacing 4, copies land at 0, 4 and 8, and 12 ends the loop; two templates
    // would be used in the order 0, 1, 0. The first copy is placed even when the spacing exceeds
    // the length.
    do {
        const engine::SceneObject* original = templates[index].Get();
        // An empty entry throws only when its turn comes, so copies already placed remain.
        if (!original) throw engine::Error("No template at index " + std::to_string(index) + " on " + ScenePath(Owner()));
        engine::SceneObject& copy = GetWorld().Instantiate(*original);
        engine::Transform& t = copy.GetTransform();
        t.SetParent(&parent, true);
        if (material)
            if (auto* renderer = copy.GetComponentInChildren<engine::MeshRenderer>()) renderer->SetMaterial(material);
        engine::Vec3 p, tangent;
        curveMath->CalcPositionAndTangentByDistance(distance, &p, &tangent);
        const engine::Quat rotation = QuaternionExtensions::LookRotation(tangent);
        const engine::Vec3 right = rotation * engine::Vec3(1, 0, 0);
        const engine::Vec3 up = rotation * engine::Vec3(0, 1, 0);
        const engine::Vec3 forward = rotation * engine::Vec3(0, 0, 1);
        // The offset follows the curve's own axes: an x of 2 keeps copies 2 units to the right of
        // the direction of travel, through bends too.
        t.SetPositionAndRotation(p + right * offset.x + up * offset.y + forward * offset.z, rotation);
        // Float rounding can swallow the step: 16777216 + 1 is still 16777216.
        const float next = distance + distanceBetweenEach;
        if (next <= distance) break;  // a step too small to move on would never end
        distance = next;
        index = (index + 1) % templates.size();
    } while (distance < length);
}

}  // namespace game
