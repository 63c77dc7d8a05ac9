#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CurveMath;
class SplineCurve;
}  // namespace engine

namespace game {

// The curves of the level that published last, with their math objects, and the closest
// course point over all of them. A plain asset: nobody is told when it changes.
class CurvesVariable : public engine::Asset {
public:
    using CurveList = std::vector<engine::Ref<engine::SplineCurve>>;
    using CurveMathList = std::vector<engine::Ref<engine::CurveMath>>;

    const CurveList& Curves() const { return curves; }
    // Parallel to Curves(): entry i is the math object on curve i's scene object (empty when
    // that object has none).
    const CurveMathList& CurveMaths() const { return curveMaths; }

    // Holds the curves by weak reference, so the curves of a destroyed level read empty
    // instead of dangling.
    void Set(const CurveList& newCurves);

    // The closest course point to `fromPosition` over every curve, with the tangent there and
    // the distance along the winning curve (and, when asked, that curve's math object). Ties
    // go to the lower curve index. Curves that are gone are passed over; with none left this
    // raises "No curve found.".
    engine::Vec3 GetClosestPointOnCurve(const engine::Vec3& fromPosition, engine::Vec3& tangent, float& distance,
                                        engine::CurveMath** curve = nullptr) const;

private:
    CurveList curves;
    CurveMathList curveMaths;
};

}  // namespace game
