#pragma once
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/curve/CurvePoint.h"

namespace engine {

class SplineCurve;

// The math of one spline curve in world space: a chain of cubic Bezier segments through
// every control point, with an arc-length table so that queries by distance and closest
// point are cheap. Building allocates; queries do not (a rebuild inside a query reuses the
// buffers and only grows them when the curve gains points).
//
// Segment i runs from point i to point i + 1 (and, on a closed curve, the last one from the
// last point back to point 0). A handle given on a point is used as is; a missing handle is
// replaced by the centripetal Catmull-Rom tangent (alpha 0.5), which never loops or cusps
// between points however unevenly they are spaced. An open end aims at its neighbour.
//
// Distances run from the first point; any distance outside [0, Length()] clamps to the
// nearest end, also on a closed curve (callers that loop wrap the distance themselves).
// A curve with fewer than two points has length 0, sits at its point (or the origin) and
// has tangent +Z.
//
// As a component it is the math object of the SplineCurve on the same scene object: every
// query first checks whether the curve's points or its object's world matrix changed since
// the last build and rebuilds if so (reusing its buffers), so it always answers in world
// space. Without a SplineCurve it answers for whatever Build() was given last.
class CurveMath : public Component {
public:
    // Sub-intervals per segment in the arc-length table. Lengths within a sub-interval are
    // integrated with Gauss-Legendre, so the table length is exact to float precision on
    // smooth curves; the count mostly sets how sharp a bend the closest-point search sees.
    static constexpr int kSamplesPerSegment = 32;

    void Awake() override;

    // Makes this the math object of `curve` (the SplineCurve does so when it wakes).
    void Follow(SplineCurve& curve);
    // Rebuilds the curve from points given in world space. Handles are offsets, in world
    // space too. A followed SplineCurve overrides this on its next change.
    void Build(std::span<const CurvePoint> worldPoints, bool closed);

    float Length() const {
        CatchUp();
        return length_;
    }
    int PointCount() const {
        CatchUp();
        return static_cast<int>(points_.size());
    }
    bool Closed() const {
        CatchUp();
        return closed_;
    }
    // Distance along the curve of control point `index`; -1 gives the length. Throws
    // engine::Error for any other index outside [0, PointCount()).
    float DistanceOfPoint(int index) const;

    Vec3 CalcPositionByDistance(float distance) const;
    // Unit tangent in the direction of growing distance.
    Vec3 CalcTangentByDistance(float distance) const;
    void CalcPositionAndTangentByDistance(float distance, Vec3* position, Vec3* tangent) const;
    // The point of the curve closest to `point` (over the whole curve, not just near some
    // guess), with its distance along the curve and the unit tangent there. Either output
    // may be null.
    Vec3 CalcPositionByClosestPoint(const Vec3& point, float* distance = nullptr,
                                    Vec3* tangent = nullptr) const;

private:
    struct Segment {
        Vec3 p0, p1, p2, p3;  // Bezier control points
        Vec3 center;          // of a sphere holding the whole segment
        float radius;
        Vec3 Position(float u) const;
        Vec3 Derivative(float u) const;
        Vec3 SecondDerivative(float u) const;
        Vec3 Tangent(float u) const;  // unit; never zero
        float ArcLength(float u0, float u1) const;
    };
    struct Location {
        int segment = 0;
        float u = 0;
    };

    // The sample whose chord holds the point of the curve closest to `query`, where on it, and
    // that point.
    struct NearestPoint {
        bool valid = false;
        Vec3 query{0};
        int sample = 0;
        float u = 0;  // on the sample's segment
        Vec3 position{0};
        // Worked out at the first query that asks for them.
        bool hasDistance = false, hasTangent = false;
        float distance = 0;
        Vec3 tangent{0};
    };
    NearestPoint Nearest(const Vec3& point) const;

    // Rebuilds from the followed SplineCurve if its points, its loop flag or its object's
    // world matrix changed since the last build.
    void CatchUp() const;
    Location LocationAtDistance(float distance) const;
    void BuildSegments() const;
    void BuildTable() const;
    static int SampleSegment(int sample) { return sample / kSamplesPerSegment; }

    Ref<SplineCurve> source_;
    // What the table was built from, to notice changes of the followed curve.
    mutable unsigned builtVersion_ = 0;
    mutable Mat4 builtMatrix_{0};  // all zero: never the matrix of a real transform

    // The table is a cache of the followed curve, rebuilt from const queries: mutable.
    mutable std::vector<CurvePoint> points_;
    mutable bool closed_ = false;
    mutable std::vector<Segment> segments_;
    mutable std::vector<float> pointDistances_;
    // Table of samples: sample s lies on segment s / kSamplesPerSegment at parameter
    // (s % kSamplesPerSegment) / kSamplesPerSegment; the last sample is the curve's end.
    mutable std::vector<float> sampleDistances_;
    mutable std::vector<Vec3> samplePositions_;
    // Per chord (sample c to c + 1): its midpoint and half its length, a little more. No
    // point of the chord is nearer to a query than the midpoint's distance less that, which
    // lets the closest-point search pass over chords that cannot win.
    mutable std::vector<Vec4> chordSpheres_;
    // The same for runs of kChordsPerRun chords, so that most chords are passed over a run at
    // a time.
    static constexpr int kChordsPerRun = 8;
    mutable std::vector<Vec4> runSpheres_;
    // How far the curve may stray from the chord between two samples (twice the largest
    // measured bulge): the closest-point search refines every chord within this of the best.
    mutable float chordSlack_ = 0;
    mutable float length_ = 0;
    mutable NearestPoint nearest_;  // the last closest-point query's answer, until a rebuild
};

}  // namespace engine
