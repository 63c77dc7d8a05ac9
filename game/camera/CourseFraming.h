#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class CurveMath;
class SceneObject;
}  // namespace engine

namespace game {

class CharacterMoveController;
class CurvesVariable;

// What the race camera follows and looks at, so that a flight or a fall keeps the course in the
// picture. On the ground this object stands on the racer and faces where it faces, and
// `lookTarget` is on the racer too: the camera frames the racer as it always has. In the air
// both turn to the course ahead, the point where the racer will come down or be put back:
// over a gap, the far side of it; beside the course, the course a few metres on; in a fall,
// the put-back point. This object faces that point (the camera swings round behind the racer
// to see it) and `lookTarget` moves part of the way toward it, so the racer and its landing
// share the picture. Back on the ground, the framing eases back onto the racer.
class CourseFraming : public engine::Component {
public:
    engine::Ref<engine::SceneObject> racer;
    engine::Ref<engine::SceneObject> lookTarget;  // the camera's aim, placed here each frame
    CurvesVariable* levelCurves = nullptr;
    std::uint32_t groundLayer = 0;   // mask of the layers that count as ground
    float blendTime = 0.35f;         // seconds to turn fully to the course, and back
    float landingEaseTime = 0.3f;    // seconds to move over to a new landing point
    float aheadOnCourse = 8;         // metres on from the course point nearest a racer beside it
    float lookShare = 0.45f;         // of the way from the racer to the landing, for the aim
    float lookAheadMax = 18;         // metres: the aim never goes further from the racer

    // How far the framing has turned to the course (0: on the racer, 1: fully to the course).
    float Share() const { return share_; }
    // The point on the course the framing turns to; valid while Share() > 0.
    engine::Vec3 Landing() const { return landing_; }

    void Start() override;
    void LateUpdate() override;

private:
    // Where the racer will be back on the course, or false when it is not in the air or there
    // is no course.
    bool FindLanding(const CharacterMoveController& move, const engine::Vec3& at, engine::Vec3& out);
    // The distance along `curve` of the last course point with ground at or before `from`.
    float LastGround(const engine::CurveMath& curve, float from) const;

    engine::Ref<CharacterMoveController> move_;
    engine::Vec3 landing_{0};
    float share_ = 0;
    // The last search for ground ahead, kept while the racer stays within a metre along the
    // course: on `searchedCurve_`, from `searchedAlong_`, the landing at `searchedTo_`.
    const engine::CurveMath* searchedCurve_ = nullptr;
    float searchedAlong_ = -1e9f;
    float searchedTo_ = 0;
};

}  // namespace game
