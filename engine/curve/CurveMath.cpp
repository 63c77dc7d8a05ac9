#include "engine/curve/CurveMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/curve/SplineCurve.h"

namespace engine {

namespace {

constexpr float kInvSamples = 1.0f / CurveMath::kSamplesPerSegment;

// Knot spacing of the centripetal parameterisation; the floor keeps coincident points from
// dividing by zero (their segment simply has no length).
float KnotInterval(const Vec3& a, const Vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

// Derivative at `a`, on the segment a -> b, of the centripetal Catmull-Rom spline through
// prev, a, b (Barry-Goldman form), scaled to that segment's [0, 1] parameter.
Vec3 CatmullRomTangent(const Vec3& prev, const Vec3& a, const Vec3& b, float dtPrev,
                       float dtSegment) {
    Vec3 m = (a - prev) / dtPrev - (b - prev) / (dtPrev + dtSegment) + (b - a) / dtSegment;
    return m * dtSegment;
}

Vec3 ClosestOnChord(const Vec3& a, const Vec3& b, const Vec3& p, float* t) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    float s = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    *t = s;
    return a + ab * s;
}

// A segment in double precision, moved so that the query point is the origin. Near its
// minimum the distance hardly changes along the curve, and float noise in it would pick a
// point millimetres away from the true foot.
struct RelativeCubic {
    glm::dvec3 q0, q1, q2, q3;
    RelativeCubic(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& origin)
        : q0(glm::dvec3(p0) - glm::dvec3(origin)),
          q1(glm::dvec3(p1) - glm::dvec3(origin)),
          q2(glm::dvec3(p2) - glm::dvec3(origin)),
          q3(glm::dvec3(p3) - glm::dvec3(origin)) {}
    glm::dvec3 Position(double u) const {
        double v = 1 - u;
        return v * v * v * q0 + 3 * v * v * u * q1 + 3 * v * u * u * q2 + u * u * u * q3;
    }
    glm::dvec3 Derivative(double u) const {
        double v = 1 - u;
        return 3 * v * v * (q1 - q0) + 6 * v * u * (q2 - q1) + 3 * u * u * (q3 - q2);
    }
    glm::dvec3 SecondDerivative(double u) const {
        return 6 * (1 - u) * (q2 - 2.0 * q1 + q0) + 6 * u * (q3 - 2.0 * q2 + q1);
    }
};

float DistanceSquared(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

Vec3 CurveMath::Segment::Position(float u) const {
    float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

Vec3 CurveMath::Segment::Derivative(float u) const {
    float v = 1 - u;
    return 3 * v * v * (p1 - p0) + 6 * v * u * (p2 - p1) + 3 * u * u * (p3 - p2);
}

Vec3 CurveMath::Segment::SecondDerivative(float u) const {
    return 6 * (1 - u) * (p2 - 2.0f * p1 + p0) + 6 * u * (p3 - 2.0f * p2 + p1);
}

Vec3 CurveMath::Segment::Tangent(float u) const {
    Vec3 d = Derivative(u);
    if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
    // A handle of zero length stops the curve for an instant; its direction of travel there
    // is the next non-vanishing derivative, then the chord of the segment.
    float step = u < 0.5f ? 1e-3f : -1e-3f;
    d = Derivative(u + step);
    if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
    d = p3 - p0;
    if (glm::dot(d, d) > 1e-12f) return glm::normalize(d);
    return math::Forward();
}

float CurveMath::Segment::ArcLength(float u0, float u1) const {
    // Five-point Gauss-Legendre: exact for the speed of a cubic over a short interval to
    // well below float precision.
    static constexpr float kNodes[5] = {0.0f, -0.5384693101f, 0.5384693101f, -0.9061798459f,
                                        0.9061798459f};
    static constexpr float kWeights[5] = {0.5688888889f, 0.4786286705f, 0.4786286705f,
                                          0.2369268851f, 0.2369268851f};
    float half = 0.5f * (u1 - u0);
    float mid = 0.5f * (u1 + u0);
    float sum = 0;
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * glm::length(Derivative(mid + half * kNodes[i]));
    return sum * half;
}

void CurveMath::Awake() {
    if (!source_) {
        if (SplineCurve* curve = Owner().GetComponent<SplineCurve>()) Follow(*curve);
    }
}

void CurveMath::Follow(SplineCurve& curve) {
    if (source_ == &curve) return;
    source_ = Ref<SplineCurve>(curve);
    builtMatrix_ = Mat4(0);
}

void CurveMath::Build(std::span<const CurvePoint> worldPoints, bool closed) {
    points_.assign(worldPoints.begin(), worldPoints.end());
    closed_ = closed;
    BuildSegments();
    BuildTable();
}

void CurveMath::CatchUp() const {
    const SplineCurve* curve = source_.Get();
    if (!curve) return;
    const Mat4& matrix = curve->GetTransform().LocalToWorldMatrix();
    if (curve->PointsVersion() == builtVersion_ && curve->closed == closed_ &&
        matrix == builtMatrix_) {
        return;
    }
    builtVersion_ = curve->PointsVersion();
    builtMatrix_ = matrix;
    closed_ = curve->closed;
    // Handles are offsets, so they take the matrix without its translation.
    const glm::mat3 linear(matrix);
    points_.resize(curve->points.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        const CurvePoint& local = curve->points[i];
        CurvePoint& world = points_[i];
        world.position = Vec3(matrix * Vec4(local.position, 1));
        world.inHandle = local.inHandle ? std::optional<Vec3>(linear * *local.inHandle) : std::nullopt;
        world.outHandle = local.outHandle ? std::optional<Vec3>(linear * *local.outHandle) : std::nullopt;
    }
    BuildSegments();
    BuildTable();
}

void CurveMath::BuildSegments() const {
    const std::vector<CurvePoint>& pts = points_;
    segments_.clear();
    const int n = static_cast<int>(pts.size());
    if (n < 2) return;
    const int count = closed_ ? n : n - 1;
    segments_.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Vec3& a = pts[i].position;
        const Vec3& b = pts[(i + 1) % n].position;
        // Neighbours beyond an open end are mirrored, so the end tangent aims at the chord.
        Vec3 prev = (closed_ || i > 0) ? pts[(i - 1 + n) % n].position : 2.0f * a - b;
        Vec3 next = (closed_ || i + 2 < n) ? pts[(i + 2) % n].position : 2.0f * b - a;
        float dtPrev = KnotInterval(prev, a);
        float dt = KnotInterval(a, b);
        float dtNext = KnotInterval(b, next);

        Segment s;
        s.p0 = a;
        s.p3 = b;
        s.p1 = pts[i].outHandle ? a + *pts[i].outHandle
                                : a + CatmullRomTangent(prev, a, b, dtPrev, dt) / 3.0f;
        // The arriving tangent at b is the leaving tangent of the reversed curve, negated.
        s.p2 = pts[(i + 1) % n].inHandle ? b + *pts[(i + 1) % n].inHandle
                                         : b + CatmullRomTangent(next, b, a, dtNext, dt) / 3.0f;
        // A sphere around the control points holds the whole segment (convex hull).
        Vec3 lo = glm::min(glm::min(s.p0, s.p1), glm::min(s.p2, s.p3));
        Vec3 hi = glm::max(glm::max(s.p0, s.p1), glm::max(s.p2, s.p3));
        s.center = 0.5f * (lo + hi);
        s.radius = std::max({glm::length(s.p0 - s.center), glm::length(s.p1 - s.center),
                             glm::length(s.p2 - s.center), glm::length(s.p3 - s.center)}) +
                   1e-4f;
        segments_.push_back(s);
    }
}

void CurveMath::BuildTable() const {
    nearest_.valid = false;
    const int n = PointCount();
    const int segCount = static_cast<int>(segments_.size());
    const int sampleCount = segCount * kSamplesPerSegment + 1;
    pointDistances_.assign(n, 0.0f);
    sampleDistances_.clear();
    samplePositions_.clear();
    chordSlack_ = 0;
    length_ = 0;
    if (segCount == 0) return;

    sampleDistances_.reserve(sampleCount);
    samplePositions_.reserve(sampleCount);
    float total = 0;
    float maxBulge = 0;
    for (int s = 0; s < segCount; ++s) {
        const Segment& seg = segments_[s];
        if (s < n) pointDistances_[s] = total;
        for (int j = 0; j < kSamplesPerSegment; ++j) {
            float u0 = j * kInvSamples;
            float u1 = (j + 1) * kInvSamples;
            Vec3 a = seg.Position(u0);
            Vec3 b = seg.Position(u1);
            sampleDistances_.push_back(total);
            samplePositions_.push_back(a);
            total += seg.ArcLength(u0, u1);
            float t;
            Vec3 mid = seg.Position(0.5f * (u0 + u1));
            maxBulge = std::max(maxBulge, glm::length(mid - ClosestOnChord(a, b, mid, &t)));
        }
    }
    sampleDistances_.push_back(total);
    samplePositions_.push_back(segments_.back().Position(1));
    // On an open curve the last point ends the last segment.
    if (!closed_) pointDistances_[n - 1] = total;
    length_ = total;
    chordSpheres_.clear();
    chordSpheres_.reserve(sampleCount - 1);
    for (int c = 0; c + 1 < sampleCount; ++c) {
        const Vec3& a = samplePositions_[c];
        const Vec3& b = samplePositions_[c + 1];
        chordSpheres_.emplace_back(0.5f * (a + b), 0.5f * glm::length(b - a) * (1 + 1e-4f) + 1e-4f);
    }
    static_assert(kSamplesPerSegment % kChordsPerRun == 0, "runs do not cross segments");
    runSpheres_.clear();
    runSpheres_.reserve((sampleCount - 1) / kChordsPerRun);
    for (int c0 = 0; c0 + kChordsPerRun < sampleCount; c0 += kChordsPerRun) {
        Vec3 lo = samplePositions_[c0], hi = lo;
        for (int c = c0 + 1; c <= c0 + kChordsPerRun; ++c) {
            lo = glm::min(lo, samplePositions_[c]);
            hi = glm::max(hi, samplePositions_[c]);
        }
        const Vec3 center = 0.5f * (lo + hi);
        float radius = 0;
        for (int c = c0; c <= c0 + kChordsPerRun; ++c)
            radius = std::max(radius, glm::length(samplePositions_[c] - center));
        runSpheres_.emplace_back(center, radius * (1 + 1e-4f) + 1e-4f);
    }
    // The midpoint bulge underestimates the true one a little; keep a margin, and a floor
    // for float noise on straight runs.
    chordSlack_ = 3.0f * maxBulge + 1e-5f * (1.0f + total);
}

float CurveMath::DistanceOfPoint(int index) const {
    CatchUp();
    if (index == -1) return length_;
    if (index < 0 || index >= PointCount()) {
        throw Error("Curve point index " + std::to_string(index) + " out of range (" +
                    std::to_string(PointCount()) + " points)");
    }
    return pointDistances_[index];
}

CurveMath::Location CurveMath::LocationAtDistance(float distance) const {
    const int last = static_cast<int>(sampleDistances_.size()) - 1;
    if (distance <= 0) return {0, 0};
    if (distance >= length_) return {static_cast<int>(segments_.size()) - 1, 1};

    // First sample beyond the distance; the one before starts the sub-interval holding it.
    auto it = std::upper_bound(sampleDistances_.begin(), sampleDistances_.end(), distance);
    int sample = std::clamp(static_cast<int>(it - sampleDistances_.begin()) - 1, 0, last - 1);
    int segIndex = SampleSegment(sample);
    const Segment& seg = segments_[segIndex];
    float u0 = (sample - segIndex * kSamplesPerSegment) * kInvSamples;
    float u1 = u0 + kInvSamples;
    float d0 = sampleDistances_[sample];
    float span = sampleDistances_[sample + 1] - d0;
    if (span <= 0) return {segIndex, u0};

    // Linear guess inside the sub-interval, then Newton steps on the arc length.
    float u = u0 + (distance - d0) / span * kInvSamples;
    for (int i = 0; i < 2; ++i) {
        float speed = glm::length(seg.Derivative(u));
        if (speed <= 1e-12f) break;
        float error = d0 + seg.ArcLength(u0, u) - distance;
        u = std::clamp(u - error / speed, u0, u1);
    }
    return {segIndex, u};
}

Vec3 CurveMath::CalcPositionByDistance(float distance) const {
    CatchUp();
    if (segments_.empty()) return points_.empty() ? Vec3(0) : points_[0].position;
    Location at = LocationAtDistance(distance);
    return segments_[at.segment].Position(at.u);
}

Vec3 CurveMath::CalcTangentByDistance(float distance) const {
    CatchUp();
    if (segments_.empty()) return math::Forward();
    Location at = LocationAtDistance(distance);
    return segments_[at.segment].Tangent(at.u);
}

void CurveMath::CalcPositionAndTangentByDistance(float distance, Vec3* position,
                                                 Vec3* tangent) const {
    CatchUp();
    if (segments_.empty()) {
        if (position) *position = points_.empty() ? Vec3(0) : points_[0].position;
        if (tangent) *tangent = math::Forward();
        return;
    }
    Location at = LocationAtDistance(distance);
    const Segment& seg = segments_[at.segment];
    if (position) *position = seg.Position(at.u);
    if (tangent) *tangent = seg.Tangent(at.u);
}

Vec3 CurveMath::CalcPositionByClosestPoint(const Vec3& point, float* distance,
                                           Vec3* tangent) const {
    CatchUp();
    if (segments_.empty()) {
        if (distance) *distance = 0;
        if (tangent) *tangent = math::Forward();
        return points_.empty() ? Vec3(0) : points_[0].position;
    }

    // The point asked for last time, asked again (the player's racer, by the hints at the end
    // of a frame and by whoever steers it at the start of the next), gets the answer kept.
    if (!nearest_.valid || std::memcmp(&nearest_.query, &point, sizeof(Vec3)) != 0) {
        nearest_ = Nearest(point);
        nearest_.query = point;
    }
    const int segIndex = SampleSegment(nearest_.sample);
    const Segment& seg = segments_[segIndex];
    if (distance && !nearest_.hasDistance) {
        float u0 = (nearest_.sample - segIndex * kSamplesPerSegment) * kInvSamples;
        nearest_.distance =
            std::clamp(sampleDistances_[nearest_.sample] + seg.ArcLength(u0, nearest_.u), 0.0f, length_);
        nearest_.hasDistance = true;
    }
    if (tangent && !nearest_.hasTangent) {
        nearest_.tangent = seg.Tangent(nearest_.u);
        nearest_.hasTangent = true;
    }
    if (distance) *distance = nearest_.distance;
    if (tangent) *tangent = nearest_.tangent;
    return nearest_.position;
}

CurveMath::NearestPoint CurveMath::Nearest(const Vec3& point) const {
    // Segments whose bounding sphere lies farther than some point of the curve cannot hold
    // the answer; the segment ends give that first bound. Each test is first made on squared
    // distances with a margin (no square root), and only a sphere that may pass is measured
    // as before: the same segments pass, for a fraction of the cost.
    auto reach = [&](const Segment& seg) { return glm::length(seg.center - point) - seg.radius; };
    auto mayHold = [&](const Segment& seg, float within) {
        const float w = within + seg.radius;
        if (w < -1e-3f) return false;
        const float roomy = w + 1e-3f + 1e-4f * std::abs(w);
        return DistanceSquared(seg.center, point) <= roomy * roomy && reach(seg) <= within;
    };
    // A chord, or a run of chords, can come within `within` of the point only if its sphere
    // does (with a margin for rounding): the others are not measured.
    auto mayCome = [&](const Vec4& sphere, float within) {
        const float roomy = (within + sphere.w) * (1 + 1e-4f) + 1e-4f;
        return DistanceSquared(Vec3(sphere), point) <= roomy * roomy;
    };
    auto chordMayCome = [&](int c, float within) { return mayCome(chordSpheres_[c], within); };
    const int segCount = static_cast<int>(segments_.size());
    float nearestEnd2 = INFINITY;
    int first = 0;  // the segment whose sphere comes nearest
    float firstReach = INFINITY;
    for (int s = 0; s < segCount; ++s) {
        const Segment& seg = segments_[s];
        nearestEnd2 = std::min({nearestEnd2, DistanceSquared(seg.p0, point), DistanceSquared(seg.p3, point)});
        if (firstReach < INFINITY && !mayHold(seg, firstReach)) continue;  // cannot come nearer
        if (const float r = reach(seg); r < firstReach) firstReach = r, first = s;
    }
    float bound = std::sqrt(nearestEnd2);  // the nearest end, as the least of the ends' lengths

    // Coarse pass: the nearest chord of the table. The nearest segment is taken first, so
    // that its chords bound the others tightly; a segment or chord is skipped only when it
    // cannot come nearer than the best so far, so the minimum is the same as over every chord.
    float bestChord2 = INFINITY;
    float bestChord = INFINITY;
    auto nearestChord = [&](int s) {
        for (int c = s * kSamplesPerSegment; c < (s + 1) * kSamplesPerSegment; ++c) {
            if (c % kChordsPerRun == 0 && bestChord < INFINITY && !mayCome(runSpheres_[c / kChordsPerRun], bestChord)) {
                c += kChordsPerRun - 1;
                continue;
            }
            if (bestChord < INFINITY && !chordMayCome(c, bestChord)) continue;
            float t;
            Vec3 q = ClosestOnChord(samplePositions_[c], samplePositions_[c + 1], point, &t);
            if (const float d2 = DistanceSquared(q, point); d2 < bestChord2) {
                bestChord2 = d2;
                bestChord = std::sqrt(d2);
            }
        }
        bound = std::min(bound, bestChord);
    };
    nearestChord(first);
    for (int s = 0; s < segCount; ++s)
        if (s != first && mayHold(segments_[s], bound)) nearestChord(s);
    // Fine pass: every chord that the curve's bulge could still make the winner is refined
    // on the curve itself, which keeps the answer global where the curve turns back on
    // itself or passes the point twice.
    const float limit = std::sqrt(bestChord2) + chordSlack_;
    const float limit2 = limit * limit;
    double best2 = INFINITY;
    int bestSample = 0;
    float bestU = 0;
    glm::dvec3 bestOffset(0);
    for (int s = 0; s < segCount; ++s) {
        const Segment& seg = segments_[s];
        if (!mayHold(seg, limit)) continue;
        for (int c = s * kSamplesPerSegment; c < (s + 1) * kSamplesPerSegment; ++c) {
            if (c % kChordsPerRun == 0 && !mayCome(runSpheres_[c / kChordsPerRun], limit)) {
                c += kChordsPerRun - 1;
                continue;
            }
            if (!chordMayCome(c, limit)) continue;
            float t;
            Vec3 q = ClosestOnChord(samplePositions_[c], samplePositions_[c + 1], point, &t);
            if (DistanceSquared(q, point) > limit2) continue;
            const float u0 = (c - s * kSamplesPerSegment) * kInvSamples;
            const float u1 = u0 + kInvSamples;
            // Newton on (B(u) - p) . B'(u) = 0 from the chord's foot, kept inside the chord's
            // parameter range (its neighbours are refined on their own).
            const RelativeCubic cubic(seg.p0, seg.p1, seg.p2, seg.p3, point);
            double u = u0 + t * kInvSamples;
            for (int i = 0; i < 8; ++i) {
                glm::dvec3 offset = cubic.Position(u);
                glm::dvec3 d1 = cubic.Derivative(u);
                double f = glm::dot(offset, d1);
                double df = glm::dot(d1, d1) + glm::dot(offset, cubic.SecondDerivative(u));
                if (df <= 1e-18) break;
                double next = std::clamp(u - f / df, double(u0), double(u1));
                bool done = std::abs(next - u) < 1e-12;
                u = next;
                if (done) break;
            }
            // The ends of the range guard against Newton settling on a far-side maximum.
            const double tries[3] = {u, u0, u1};
            for (double tryU : tries) {
                glm::dvec3 offset = cubic.Position(tryU);
                double d2 = glm::dot(offset, offset);
                if (d2 < best2) {
                    best2 = d2;
                    bestSample = c;
                    bestU = static_cast<float>(tryU);
                    bestOffset = offset;
                }
            }
        }
    }
    NearestPoint found;
    found.valid = true;
    found.sample = bestSample;
    found.u = bestU;
    found.position = Vec3(glm::dvec3(point) + bestOffset);
    return found;
}

}  // namespace engine
