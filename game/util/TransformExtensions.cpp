/*
 * Lists the direct children of a transform and resets its placement. The rect transform version of
 * the listing reuses the header's component lookup; the plain one filters the children itself.
 */
#include "game/util/TransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace game {

std::vector<engine::Transform*> TransformExtensions::GetFirstChildren(const engine::Transform& t,
                                                                      bool includeInactive) {
    std::vector<engine::Transform*> out;
    // An upper bound, since inactive children may be left out.
    out.reserve(t.Children().size());
    for (engine::Transform* child : t.Children())
        if (includeInactive || child->Owner().ActiveInHierarchy()) out.push_back(child);
    return out;
}

std::vector<engine::RectTransform*> TransformExtensions::GetFirstChildren(const engine::RectTransform& t,
                                                                          bool includeInactive) {
    return GetComponentsInFirstChildrenOnly<engine::RectTransform>(t.GetTransform(), includeInactive);
}

// Under a parent at (5, 0, 0), a local reset lands on the parent and a world reset on the origin.
void TransformExtensions::Reset(engine::Transform& t, bool local) {
    if (local) {
        t.SetLocalPosition(engine::Vec3(0));
        t.SetLocalRotation(engine::math::Identity());
    } else {
        t.SetPosition(engine::Vec3(0));
        t.SetRotation(engine::math::Identity());
    }
    // Set relative to the parent in both cases: under a parent scaled by 2, the world scale ends
    // at 2.
    t.SetLocalScale(engine::Vec3(1));
}

}  // namespace game
