#include "game/ui/UIHintsController.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/curve/CurveMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/framework/IntVariable.h"
#include "game/input/InputVariable.h"
#include "game/race/CharacterEatController.h"
#include "game/race/CharacterMoveController.h"
#include "game/race/CurvesVariable.h"

namespace game {

void UIHintsController::Update() {
    const CharacterMoveController* body = player.Get();
    if (playerInput) {
        const bool touching = playerInput->IsTouching();
        const float x = playerInput->TouchPosition().x;
        if (touching && wasTouching_) dragged_ += std::abs(x - lastTouchX_);
        if (!touching) dragged_ = 0;
        if (dragged_ >= steerDrag) hasSteered_ = true;
        wasTouching_ = touching;
        lastTouchX_ = x;
    }

    const bool firstLevels = currentLevel && currentLevel->Value() < nbLevelsWithHints;
    const std::string* wanted = nullptr;
    if (firstLevels && body) {
        const CharacterEatController* eater = playerEater.Get();
        const bool canFly = eater && eater->Weight() >= CharacterEatController::kMinFartWeight;
        if (canFly && body->IsFlying() && OverAGap()) hasFlown_ = true;
        if (!hasFlown_ && NearEdge())
            wanted = &flyText;
        else if (!hasSteered_)
            wanted = &steerText;
    }
    Show(wanted);
}

void UIHintsController::OnDisable() {
    Show(nullptr);
    wasTouching_ = false;
    dragged_ = 0;
}

engine::CurveMath* UIHintsController::CoursePoint(float& along) const {
    if (!levelCurves || !player) return nullptr;
    bool any = false;
    for (const auto& math : levelCurves->CurveMaths()) any |= static_cast<bool>(math);
    if (!any) return nullptr;
    engine::Vec3 tangent{0};
    engine::CurveMath* curve = nullptr;
    levelCurves->GetClosestPointOnCurve(player->CoursePosition(), tangent, along, &curve);
    return curve;
}

bool UIHintsController::NearEdge() const {
    float along = 0;
    const engine::CurveMath* curve = CoursePoint(along);
    if (!curve || along + edgeLookAhead > curve->Length()) return false;
    if (!GetWorld().IsSeen()) {
        // Nobody reads the hint, so no ray looks for the edge. But a ray first pushes the
        // poses code moved into the physics, and when that happens shapes the race (each push
        // rounds a body's pose again): push them here, where the first ray would have.
        engine::Physics::Current().SyncTransforms();
        return false;
    }
    // Ground under the racer's course point and a gap within the look-ahead: an edge is coming.
    if (!CharacterMoveController::GroundUnder(curve->CalcPositionByDistance(along), groundLayer)) return false;
    for (float share : {0.35f, 0.7f, 1.0f})
        if (!CharacterMoveController::GroundUnder(curve->CalcPositionByDistance(along + edgeLookAhead * share), groundLayer))
            return true;
    return false;
}

bool UIHintsController::OverAGap() const {
    float along = 0;
    const engine::CurveMath* curve = CoursePoint(along);
    return curve && !CharacterMoveController::GroundUnder(curve->CalcPositionByDistance(along), groundLayer);
}

void UIHintsController::Show(const std::string* text) {
    if (text == shown_) return;
    shown_ = text;
    if (engine::Text* t = label.Get(); t && text) t->text = *text;
    if (holder) holder->SetActive(text != nullptr);
}

}  // namespace game
