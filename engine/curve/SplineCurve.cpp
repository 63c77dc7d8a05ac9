/*
 * Links the control points to their math object, which compares the version to notice new points.
 */
#include "engine/curve/SplineCurve.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/curve/CurveMath.h"

namespace engine {

void SplineCurve::Awake() { Math(); }

void SplineCurve::SetPoints(std::vector<CurvePoint> newPoints) {
    points = std::move(newPoints);
    ++pointsVersion_;
}

CurveMath& SplineCurve::Math() {
    CurveMath* math = Owner().GetComponent<CurveMath>();
    if (!math) math = &Owner().AddComponent<CurveMath>();
    // Returns early if this curve is already followed.
    math->Follow(*this);
    return *math;
}

}  // namespace engine
