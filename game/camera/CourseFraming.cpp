#include "game/camera/CourseFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/race/FallPutBack.h"

namespace game {

namespace {

constexpr float kNearLanding = 2.0f;  // metres: a landing this close gives no heading of its own
constexpr float kBackSearch = 60.0f;  // metres back along the course searched for ground

bool HasCourse(const CurvesVariable* curves) {
    if (!curves) return false;
    for (const auto& math : curves->CurveMaths())
        if (math) return true;
    return false;
}

engine::Vec3 Flat(const engine::Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

float CourseFraming::LastGround(const engine::CurveMath& curve, float from) const {
    for (float d = from; d > from - kBackSearch && d >= 0; d -= 1.0f)
        if (CharacterMoveController::GroundUnder(curve.CalcPositionByDistance(d), groundLayer)) return d;
    return from;
}

void CourseFraming::Start() {
    if (racer) move_ = racer->GetComponent<CharacterMoveController>();
}

bool CourseFraming::FindLanding(const CharacterMoveController& move, const engine::Vec3& at, engine::Vec3& out) {
    if (move.IsFalling()) {
        out = move.PutBackPoint();
        return true;
    }
    if (!move.IsFlying() || !HasCourse(levelCurves)) return false;
    engine::Vec3 tangent(0);
    float along = 0;
    engine::CurveMath* curve = nullptr;
    levelCurves->GetClosestPointOnCurve(at, tangent, along, &curve);
    if (!curve) return false;
    // The search casts a ray every half metre over the gap: done again only once the racer
    // has moved on.
    if (curve != searchedCurve_ || std::abs(along - searchedAlong_) > 1.0f) {
        searchedCurve_ = curve;
        searchedAlong_ = along;
        searchedTo_ = FallPutBack::FarSideOfGap(*curve, along, groundLayer);
        if (searchedTo_ < 0) {
            // Beside the course: the course a little on, or past the gap that starts there; past
            // the last island, the last ground before it.
            const float ahead = std::min(along + aheadOnCourse, curve->Length());
            searchedTo_ = FallPutBack::FarSideOfGap(*curve, ahead, groundLayer);
            if (searchedTo_ < 0) searchedTo_ = LastGround(*curve, ahead);
        }
    }
    out = curve->CalcPositionByDistance(searchedTo_);
    return true;
}

void CourseFraming::LateUpdate() {
    engine::Transform& t = GetTransform();
    engine::SceneObject* r = racer.Get();
    if (!r) return;
    if (!move_) move_ = r->GetComponent<CharacterMoveController>();
    const engine::Transform& rt = r->GetTransform();
    const engine::Vec3 at = rt.Position();

    engine::Vec3 landing(0);
    const bool inAir = move_ && FindLanding(*move_, at, landing);
    const float dt = GetWorld().GetTime().DeltaTime();
    const float step = blendTime > 0 ? dt / blendTime : 1.0f;
    if (inAir) {
        // A new landing (the flight became a fall) is eased to, not jumped to.
        constexpr float kLn100 = 4.60517f;  // 99% of the way in landingEaseTime
        const float ease = landingEaseTime > 0 ? 1.0f - std::exp(-kLn100 / landingEaseTime * dt) : 1.0f;
        landing_ = share_ > 0 ? engine::math::Lerp(landing_, landing, ease) : landing;
        share_ = std::min(share_ + step, 1.0f);
    } else {
        share_ = std::max(share_ - step, 0.0f);
    }

    if (share_ <= 0) {
        t.SetPositionAndRotation(at, rt.Rotation());
        if (engine::SceneObject* aim = lookTarget.Get()) aim->GetTransform().SetPosition(at);
        return;
    }
    const engine::Vec3 toLanding = landing_ - at;
    const engine::Vec3 racerHeading = Flat(rt.Forward());
    const engine::Vec3 courseHeading = Flat(toLanding);
    engine::Quat heading = rt.Rotation();
    if (glm::length(courseHeading) > kNearLanding && glm::length(racerHeading) > 1e-4f)
        heading = engine::math::Slerp(engine::math::LookRotation(racerHeading),
                                      engine::math::LookRotation(courseHeading), share_);
    t.SetPositionAndRotation(at, heading);
    if (engine::SceneObject* aim = lookTarget.Get()) {
        const float length = glm::length(toLanding);
        const float ahead = std::min(length * lookShare, lookAheadMax);
        const engine::Vec3 offset = length > 1e-4f ? toLanding / length * ahead : engine::Vec3(0);
        aim->GetTransform().SetPosition(at + offset * share_);
    }
}

}  // namespace game
