#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/curve/CurvePoint.h"

namespace engine {

class CurveMath;

// A curve laid in the scene: control points in this object's local space. The queries live
// on its math object, the CurveMath on the same scene object (GetComponent<CurveMath>()),
// which this component adds when it wakes if the object has none.
class SplineCurve : public Component {
public:
    // Control points in local space; handles are local offsets from their point. Set them
    // before the curve wakes, and afterwards through SetPoints so the math object notices.
    std::vector<CurvePoint> points;
    // Joins the last point back to the first with one more segment.
    bool closed = false;

    void Awake() override;

    void SetPoints(std::vector<CurvePoint> newPoints);
    // Changes with every SetPoints.
    unsigned PointsVersion() const { return pointsVersion_; }
    // The math object of this curve, added to the scene object if it has none yet (for
    // callers that need it before the curve has woken).
    CurveMath& Math();

private:
    unsigned pointsVersion_ = 1;
};

}  // namespace engine
