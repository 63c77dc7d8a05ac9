/*
 * Set looks up one math object per curve up front, so the closest-point query walks ready
 * references instead of searching components on each call. The query asks each live curve for its
 * own nearest point and keeps the best one.
 */
#include "game/race/CurvesVariable.h"

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/curve/CurveMath.h"
#include "engine/curve/SplineCurve.h"

namespace game {

void CurvesVariable::Set(const CurveList& newCurves) {
    curves = newCurves;
    curveMaths.clear();
    curveMaths.reserve(curves.size());
    // An empty curve still adds an empty entry, which keeps the indices of both lists aligned.
    for (const auto& curve : curves)
        curveMaths.emplace_back(curve ? curve->Owner().GetComponent<engine::CurveMath>() : nullptr);
}

engine::Vec3 CurvesVariable::GetClosestPointOnCurve(const engine::Vec3& fromPosition, engine::Vec3& tangent,
                                                    float& distance, engine::CurveMath** curve) const {
    bool found = false;
    float best = 0;
    engine::Vec3 point{0};
    for (const auto& mathRef : curveMaths) {
        engine::CurveMath* math = mathRef.Get();
        if (!math) continue;
        float d = 0;
        engine::Vec3 t{0};
        const engine::Vec3 p = math->CalcPositionByClosestPoint(fromPosition, &d, &t);
        // Curves compete on this straight-line gap, because d runs along its own curve and says
        // nothing about nearness.
        const float straight = glm::distance(p, fromPosition);
        // Strictly closer only: on a tie the earlier curve keeps the point.
        if (!found || straight < best) {
            found = true;
            best = straight;
            point = p;
            tangent = t;
            distance = d;
            if (curve) *curve = math;
        }
    }
    if (!found) throw engine::Error("No curve found.");
    return point;
}

}  // namespace game
