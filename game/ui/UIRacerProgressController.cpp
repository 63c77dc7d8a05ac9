#include "game/ui/UIRacerProgressController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/curve/CurveMath.h"
#include "game/framework/Vector3Variable.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"
#include "game/framework/FloatVariable.h"
#include "game/framework/RacerControllerListVariable.h"
#include "game/framework/RequiredReference.h"
#include "game/race/RacerController.h"

namespace game {

namespace {
// The editor's clamp: below min gives min, else above max gives max (so a track laid toward
// negative x keeps its markers at 0).
float Clamp(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
}  // namespace

float UIRacerProgressController::CourseProgress(const RacerController& racer) const {
    if (!levelCurves || !levelEndPosition) return -1;
    bool any = false;
    for (const auto& math : levelCurves->CurveMaths()) any |= static_cast<bool>(math);
    if (!any) return -1;
    const CharacterMoveController* body = racer.Owner().GetComponent<CharacterMoveController>();
    const engine::Vec3 at = body ? body->CoursePosition() : racer.GetTransform().Position();
    engine::Vec3 tangent{0};
    float along = 0;
    engine::CurveMath* curve = nullptr;
    levelCurves->GetClosestPointOnCurve(at, tangent, along, &curve);
    if (!curve) return -1;
    const float finish = FinishAlong(*curve);
    if (!(finish > 0.0f)) return along > 0 ? 1.0f : 0.0f;
    return Clamp(along / finish, 0.0f, 1.0f);
}

float UIRacerProgressController::FinishAlong(engine::CurveMath& curve) const {
    const engine::Vec3 at = levelEndPosition->Value();
    if (finishCurve_.Get() != &curve || at != finishAt_) {
        finishCurve_ = engine::Ref<engine::CurveMath>(&curve);
        finishAt_ = at;
        finishAlong_ = 0;
        curve.CalcPositionByClosestPoint(at, &finishAlong_);
    }
    return finishAlong_;
}

float UIRacerProgressController::Progress(const RacerController& racer) const {
    if (const float along = CourseProgress(racer); along >= 0) return along;
    const float total = raceTotalDistance ? raceTotalDistance->Value() : 0.0f;
    // Before the level has published its length there is no progress to show (and 0 / 0
    // would be NaN).
    if (!(total > 0.0f)) return 0.0f;
    return 1.0f - Clamp(racer.DistanceToEnd() / total, 0.0f, 1.0f);
}

void UIRacerProgressController::PlaceMarker(engine::RectTransform* marker, const RacerController& racer,
                                            float trackLength) const {
    if (!marker) return;
    engine::Transform& t = marker->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    p.x = Clamp(Progress(racer) * trackLength, 0.0f, trackLength);
    t.SetLocalPosition(p);
}

void UIRacerProgressController::Start() {
    RequireReference(*this, racers != nullptr, "racer list");
    RequireReference(*this, raceTotalDistance != nullptr, "race length variable");
    RequireReference(*this, static_cast<bool>(playerProgress), "player progress bar");
    RequireReference(*this, static_cast<bool>(playerPosition), "player marker");
    RequireReference(*this, static_cast<bool>(firstPosition), "leader marker");
    RequireReference(*this, static_cast<bool>(positionEnd), "track end");
}

void UIRacerProgressController::Update() {
    if (!racers) return;
    const auto& list = *racers->Value();

    const RacerController* player = nullptr;
    for (const auto& r : list)
        if (r && r->IsPlayer()) {
            player = r.Get();
            break;
        }
    // The race always holds the player; between races the list may not, and the bar waits.
    if (!player) return;

    if (engine::RectTransform* fill = playerProgress.Get()) {
        engine::Transform& t = fill->GetTransform();
        engine::Vec3 s = t.LocalScale();
        s.x = Progress(*player);
        t.SetLocalScale(s);
    }

    const RacerController* leader = nullptr;
    if (player->Position() <= 0) {
        leader = player;  // first, or not ranked yet
    } else {
        for (const auto& r : list)
            if (r && r->Position() == 0) {
                leader = r.Get();
                break;
            }
    }

    if (playerTriangle) playerTriangle->SetActive(player->Position() > 0);

    const float trackLength = positionEnd ? positionEnd->GetTransform().LocalPosition().x : 0.0f;
    // With nobody ranked first this frame the leader's marker stays where it was.
    if (leader) PlaceMarker(firstPosition.Get(), *leader, trackLength);
    PlaceMarker(playerPosition.Get(), *player, trackLength);
}

}  // namespace game
